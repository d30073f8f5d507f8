-- The arts, the sports and the achievements won in each note their
-- deletions with the entry's name, as the other lists do: the Achievements
-- window still showing one ticked when its number is given to a new entry
-- is told so at its save, while an entry renamed meanwhile is still the one
-- shown.
{NOTE DELETIONS Arts (artId, artName)};
{NOTE DELETIONS Sports (sportId, sportName)};
{NOTE DELETIONS ArtsAchievements (aAchievementId, aAchievement)};
{NOTE DELETIONS SportsAchievements (sAchievementId, sAchievement)};
