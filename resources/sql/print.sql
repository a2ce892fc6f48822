-- file: CRYSPRIN.mdb
-- Shipped beside the program. Each feature adds the tables it reads here.
--
-- Two kinds of print table: a single-row table ships with its one row and is
-- edited in place; a multi-row table ships empty and is emptied and refilled
-- in print order by its printout. Booleans are stored as -1 (True) and 0,
-- dates as REAL day serials counted from 30 December 1899.

-- The four header and four footer lines every printout carries; start-up
-- copies them here from the main database.
CREATE TABLE HeadFoot (
  HEADERV0 TEXT COLLATE NOCASE DEFAULT '',
  HEADERV1 TEXT COLLATE NOCASE DEFAULT '',
  HEADERV2 TEXT COLLATE NOCASE DEFAULT '',
  HEADERV3 TEXT COLLATE NOCASE DEFAULT '',
  footv0 TEXT COLLATE NOCASE DEFAULT '',
  footv1 TEXT COLLATE NOCASE DEFAULT '',
  footv2 TEXT COLLATE NOCASE DEFAULT '',
  footv3 TEXT COLLATE NOCASE DEFAULT ''
);
INSERT INTO HeadFoot (HEADERV0, HEADERV1, HEADERV2, HEADERV3, footv0, footv1, footv2, footv3)
  VALUES ('', '', '', '', '', '', '', '');

-- The engine's own check printout (Sample.rpt): a single-row heading table
-- and a multi-row table of lines. Not offered to users.
CREATE TABLE SampleTitle (
  Title TEXT COLLATE NOCASE DEFAULT '',
  PrintDate REAL DEFAULT 0,
  Rate REAL DEFAULT 0,
  ShowNote INTEGER DEFAULT 0,
  Note TEXT COLLATE NOCASE DEFAULT ''
);
INSERT INTO SampleTitle (Title, PrintDate, Rate, ShowNote, Note) VALUES ('', 0, 0, 0, '');

CREATE TABLE SampleLines (
  Section TEXT COLLATE NOCASE DEFAULT '',
  Caption TEXT COLLATE NOCASE DEFAULT '',
  Description TEXT COLLATE NOCASE DEFAULT '',
  Amount REAL DEFAULT 0,
  Taxable INTEGER DEFAULT 0
);
