-- Reception comments name their topic (RecpMstr) by its id, 0 for a topic not
-- on the list: a topic that comments name is not taken off the list. The
-- comments already naming a topic that is gone are kept and listed in
-- SchemaOrphans.
CREATE INDEX ix_receptionmarkdetl_topic ON ReceptionMarkDetl (nSubjTopicID);
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'ReceptionMarkDetl', 'nSubjTopicID', CAST(d.nSubjTopicID AS VARCHAR(100)), count(*) FROM ReceptionMarkDetl d
WHERE d.nSubjTopicID <> 0 AND NOT EXISTS (SELECT 1 FROM RecpMstr t WHERE t.SubTopicID = d.nSubjTopicID)
GROUP BY d.nSubjTopicID;
{NOTE DELETIONS RecpMstr (SubTopicID)};
