#pragma once

// Internal to the database stand-in: the one-time rebuild of files of the earlier form.

namespace ovane::db {

struct Connection;

// Files made by earlier versions declare the engine's text collation (kTextCollation) on
// their text fields, which other SQLite programs do not know. Rebuilds each table that does,
// as SQLite documents for schema changes that ALTER TABLE cannot make: a new table with the
// same definition less the collation, the rows copied with their rowids, the old table
// dropped, the new one renamed, its indexes and triggers made again, the key sequence kept;
// the views are made again too. All of it in one transaction: returns true when the file was
// rebuilt, false when it was already in SQLite's own terms; throws DbError, the file left as
// it was, when the rebuild fails.
bool rebuildWithoutTextCollation(Connection& conn);

} // namespace ovane::db
