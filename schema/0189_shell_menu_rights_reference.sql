-- A user type's rights name menu items: no right is stored for a menu item
-- that is not there. Rights already naming a missing item are kept and
-- listed in SchemaOrphans.
{REFERENCE UserAccess (menuId) TO menu (menuId)};
