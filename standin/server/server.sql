-- Tables of the server itself. None of them travels through the protocol:
-- every SQL fragment a client sends is refused when it reads a table whose
-- name starts with "sys".

-- Settings of this database (its kind, when it was made).
CREATE TABLE sysSetting (
    fldName TEXT PRIMARY KEY,
    fldValue TEXT NOT NULL
);

-- Module and demo files already applied, with the digest of what was applied.
CREATE TABLE sysSchemaFile (
    fldName TEXT PRIMARY KEY,
    fldKind TEXT NOT NULL,
    fldChecksum TEXT NOT NULL
);

-- One row per table of the modules: what UpdateMetadata reports about it.
--   fldLabelField   the column that names a record (searches, foreign labels)
--   fldBrowseField  the column a browse map shows
--   fldInputWhenForeignFields  further columns a typed key is looked up by
--   fldRowFilter    optional condition a row must meet to be read or written
--                   by a user; dolvan_user() and dolvan_user_type() give the
--                   logged-in user's key and type
--   fldDateColumn   optional DATE column that dates a document: no record
--                   dated in a closed fiscal month is inserted, edited,
--                   annulled, restored or deleted
--   fldDateExemption  optional condition on a record of such a table under
--                   which its month does not bind it (a hiring may be dated
--                   in a closed month)
CREATE TABLE sysTable (
    fldTable TEXT PRIMARY KEY,
    fldAlias TEXT NOT NULL DEFAULT '',
    fldLabelField TEXT NOT NULL DEFAULT '',
    fldBrowseField TEXT NOT NULL DEFAULT '',
    fldInputWhenForeignFields TEXT NOT NULL DEFAULT '',
    fldRowFilter TEXT NOT NULL DEFAULT '',
    fldDateColumn TEXT NOT NULL DEFAULT '',
    fldDateExemption TEXT NOT NULL DEFAULT ''
);

-- One row per column, in the order the columns stand in their table (the
-- order of insertion). The first column of a table is its key. The six
-- modifier columns sys... are added to every table by the server and are not
-- listed here.
--   fldNull         'FALSE' when the column may not stay empty
--   fldType         DECIMAL, UDECIMAL, TINYINT, SMALLINT, MEDIUMINT, INTEGER,
--                   BIGINT, VARCHAR, CHAR, TEXT, DATE, TIME, DATETIME, BLOB
--   fldFormat       the display format the client decorates the column with
--   fldForeignTable the table whose key the column holds
--   fldSecret       1: stored hashed, never sent back, written only by the
--                   owner's session-token update
--   fldMasked       1: kept and sent back like any column (a key the forms
--                   work with), but written as *** into the trace and the
--                   recorded documents
CREATE TABLE sysColumn (
    pkyColumn INTEGER PRIMARY KEY,
    fldTable TEXT NOT NULL,
    fldName TEXT NOT NULL,
    fldAlias TEXT NOT NULL DEFAULT '',
    fldToolTip TEXT NOT NULL DEFAULT '',
    fldNull TEXT NOT NULL DEFAULT 'TRUE',
    fldType TEXT NOT NULL,
    fldTypeModifier TEXT NOT NULL DEFAULT '',
    fldDefault TEXT NOT NULL DEFAULT 'NULL',
    fldRegExp TEXT NOT NULL DEFAULT '',
    fldFormat INTEGER NOT NULL DEFAULT 3,
    fldForeignTable TEXT NOT NULL DEFAULT '',
    fldSecret INTEGER NOT NULL DEFAULT 0,
    fldMasked INTEGER NOT NULL DEFAULT 0,
    UNIQUE (fldTable, fldName)
);

-- Counters of the changes made to each table through the protocol.
CREATE TABLE sysStatistics (
    fldTable TEXT PRIMARY KEY,
    fldInserts INTEGER NOT NULL DEFAULT 0,
    fldDeletes INTEGER NOT NULL DEFAULT 0,
    fldEdits INTEGER NOT NULL DEFAULT 0
);

-- Companies a client may negotiate a connection with.
CREATE TABLE sysCompany (
    fldName TEXT PRIMARY KEY,
    fldPasswordHash TEXT NOT NULL
);

-- Password hashes of the users (key of accUser).
CREATE TABLE sysCredential (
    codUser INTEGER PRIMARY KEY,
    fldPasswordHash TEXT NOT NULL,
    fldChanged TEXT NOT NULL
);

-- Extra elements of the Authenticate answer, filled by the modules:
--   fldElement  UnreadMessages, UserWarehouses, Authorization, ...
--   fldKind     'value' (first column of the first row), 'list' (first
--               column of every row joined by ","), 'records' (every row's
--               columns joined by "|", one Record element each)
--   fldQuery    a SELECT; :userKey is the user's key
CREATE TABLE sysLoginQuery (
    pkyLoginQuery INTEGER PRIMARY KEY,
    fldElement TEXT NOT NULL,
    fldKind TEXT NOT NULL CHECK (fldKind IN ('value', 'list', 'records')),
    fldQuery TEXT NOT NULL
);

-- Schedule messages received from the clients' planners.
CREATE TABLE sysSchedule (
    pkySchedule INTEGER PRIMARY KEY,
    codSourceUser INTEGER NOT NULL,
    fldTargetGroup TEXT NOT NULL,
    fldTaskType TEXT NOT NULL,
    fldDifferDateAndTime TEXT NOT NULL,
    fldYear TEXT NOT NULL,
    fldMonth TEXT NOT NULL,
    fldDay TEXT NOT NULL,
    fldWeekday TEXT NOT NULL,
    fldHour TEXT NOT NULL,
    fldMinute TEXT NOT NULL,
    fldPeriod TEXT NOT NULL,
    fldRequestDate TEXT NOT NULL,
    fldID TEXT NOT NULL,
    fldUsers TEXT NOT NULL,
    fldCommand TEXT NOT NULL,
    fldReceived TEXT NOT NULL
);

-- History of the records written by requests that ask for it (Log 1).
CREATE TABLE sysRecordLog (
    pkyRecordLog INTEGER PRIMARY KEY,
    fldTable TEXT NOT NULL,
    fldRecordKey TEXT NOT NULL,
    fldAction TEXT NOT NULL,
    codUser INTEGER NOT NULL,
    fldDate TEXT NOT NULL,
    fldTime TEXT NOT NULL
);
CREATE INDEX idx_sysRecordLog_record ON sysRecordLog (fldTable, fldRecordKey);
