-- The price list as earlier builds made it (name columns with the collation CZ).
-- Price list and pictures (Data/Cenik.mdb).
CREATE TABLE Cenik (
  kod INTEGER NOT NULL DEFAULT 0,
  nazev TEXT COLLATE CZ NOT NULL DEFAULT '',
  Cena REAL NOT NULL DEFAULT 0,
  jednotka TEXT NOT NULL DEFAULT '',
  skupina TEXT COLLATE CZ NOT NULL DEFAULT '',
  obr1 INTEGER NOT NULL DEFAULT 0,
  obr2 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX CenikNazev ON Cenik (nazev);
CREATE INDEX CenikKod ON Cenik (kod);

-- Pictures of price-list items and schema pictures of assemblies: the bytes of the
-- image file as it was loaded.
CREATE TABLE Obrazky (
  IDE INTEGER NOT NULL DEFAULT 0,
  nazev TEXT NOT NULL DEFAULT '',
  OBR BLOB NOT NULL DEFAULT x''
);
CREATE INDEX ObrazkyIDE ON Obrazky (IDE);

CREATE TABLE Schemata (
  IDE INTEGER NOT NULL DEFAULT 0,
  nazev TEXT NOT NULL DEFAULT '',
  OBR BLOB NOT NULL DEFAULT x''
);
CREATE INDEX SchemataIDE ON Schemata (IDE);
