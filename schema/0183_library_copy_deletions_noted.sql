-- A copy's deletion leaves its accession number in DeletedCodes, as an entry
-- of a list does: a desk still showing the copy by number and title when the
-- number is catalogued again for a copy of another title is told so at its
-- save. The copy is named by its number, as its list names it; its title
-- lives in Titles, so a copy whose title was renamed after a copy of its
-- number was deleted is refused as well, to be chosen again.
{NOTE DELETIONS BooksInfo (naceno, naceno)};
