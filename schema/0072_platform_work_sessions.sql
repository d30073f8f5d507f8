-- The running programs. A program records its session when it starts and
-- removes it when it ends cleanly; nLastSeen (seconds since 1970, UTC) is
-- renewed whenever it fills a work table.
CREATE TABLE WorkSessions (
    nSessionId BIGINT NOT NULL PRIMARY KEY,
    nLastSeen BIGINT NOT NULL
);

-- The work tables: tables filled just before a report runs, each with a
-- column nSessionId holding the session that filled the row. The migration
-- that creates a work table lists it here.
CREATE TABLE WorkTables (
    sTableName VARCHAR(100) NOT NULL PRIMARY KEY
);
