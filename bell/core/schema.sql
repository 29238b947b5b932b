-- The tables of belvane.db. Belvane creates each missing table from its statements here (an
-- index right after its table); the tests and scripts that need a database of the right form
-- feed this same file to SQLite, so nothing else spells the tables out.
--
-- SQLite keeps each statement's text as written, and other tools read the file, so a statement
-- stays on one line exactly as it was first stored. Belvane also reads the expected columns and
-- their types from here to check an existing file: column definitions only ("NAME TYPE ..."),
-- no table constraints; comments on lines of their own.
CREATE TABLE SAATLER (REF INTEGER PRIMARY KEY AUTOINCREMENT, GUN SMALLINT, SAAT TIME, TIP SMALLINT, SONCALMA DATETIME);
CREATE UNIQUE INDEX SAATIND ON SAATLER (GUN, SAAT);
CREATE TABLE PARAM (REF INTEGER PRIMARY KEY AUTOINCREMENT, FILE1 TEXT, FILE2 TEXT, FILE3 TEXT, ACILISTABASLA BOOLEAN, CALMASURESI1 SMALLINT, CALMASURESI2 SMALLINT, CALMASURESI3 SMALLINT);
-- Beyond SAATLER and PARAM: the ring history, holidays and the settings PARAM has no column for.
CREATE TABLE ZIL_GECMISI (REF INTEGER PRIMARY KEY AUTOINCREMENT, ZAMAN TEXT NOT NULL, SAAT_REF INTEGER, GUN SMALLINT, SAAT TEXT, TIP SMALLINT, DOSYA TEXT, SONUC TEXT NOT NULL, MESAJ TEXT);
CREATE TABLE TATILLER (REF INTEGER PRIMARY KEY AUTOINCREMENT, BASLANGIC TEXT NOT NULL, BITIS TEXT NOT NULL, ACIKLAMA TEXT);
CREATE TABLE AYARLAR (ANAHTAR TEXT PRIMARY KEY, DEGER TEXT);
-- Day plans: a named day of bells, and the dates (both ends included) on which a plan's bells
-- ring in place of the weekday's SAATLER rows. PLAN_SAATLERI's SAAT and SONCALMA are as SAATLER's.
CREATE TABLE GUN_PLANLARI (REF INTEGER PRIMARY KEY AUTOINCREMENT, AD TEXT NOT NULL UNIQUE);
CREATE TABLE PLAN_SAATLERI (REF INTEGER PRIMARY KEY AUTOINCREMENT, PLAN_REF INTEGER NOT NULL, SAAT TIME NOT NULL, TIP SMALLINT NOT NULL, SONCALMA DATETIME);
CREATE UNIQUE INDEX PLANSAATIND ON PLAN_SAATLERI (PLAN_REF, SAAT);
CREATE TABLE OZEL_GUNLER (REF INTEGER PRIMARY KEY AUTOINCREMENT, BASLANGIC TEXT NOT NULL, BITIS TEXT NOT NULL, PLAN_REF INTEGER NOT NULL, ACIKLAMA TEXT);
