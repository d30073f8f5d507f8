-- The list of rows naming something that no longer exists is the
-- administrator's, governed as the other items of the File menu are.
INSERT INTO menu (menuId, menuCaption, menuname)
    SELECT COALESCE(MAX(menuId), 0) + 1, 'File - Rows Naming Deleted Entries', 'mnuOrphanRows' FROM menu;
INSERT INTO UserAccess (Type, menuId)
    SELECT 'ADMIN', menuId FROM menu WHERE menuname = 'mnuOrphanRows';
