-- Ovane.mdb: the six tables of a teacher's school records, their indexes and the ten subjects.
--
-- Only SQLite's own collations are declared, so that any SQLite program can read and write
-- the file; the program's engine compares and sorts texts in French order without regard to
-- case, as the file's original engine did, in the statements it runs.
-- Dates are ISO texts ("YYYY-MM-DD", with " HH:MM:SS" only when there is a time), truth
-- values -1 / 0. No field but an engine-assigned key is required.
-- Keys the engine assigns never come back after a row is deleted (AUTOINCREMENT), and those
-- the program holds as 16-bit values (id_prof, id_eleve) stop at 32767: the insert past that
-- is refused with a message instead of producing a key the program cannot hold.

CREATE TABLE PROFESSEURS (
    id_prof INTEGER PRIMARY KEY AUTOINCREMENT,
    Nom TEXT(50),
    "Prénom" TEXT(50)
);

CREATE TABLE CLASSES (
    id_classe TEXT(50),
    id_prof SMALLINT,
    id_gpe TEXT(50)
);

CREATE TABLE ELEVES (
    id_eleve INTEGER PRIMARY KEY AUTOINCREMENT,
    Nom TEXT(50),
    "Prénom" TEXT(50),
    "date de naissance" DATETIME,
    sexe BIT,
    id_classe TEXT(50),
    id_gpe TEXT(50)
);

CREATE TABLE EXAMENS (
    id_exam INTEGER PRIMARY KEY AUTOINCREMENT,
    date DATETIME,
    id_mat SMALLINT,
    id_prof SMALLINT,
    id_eleve INTEGER,
    note DOUBLE
);

CREATE TABLE MATIERES (
    id_mat SMALLINT PRIMARY KEY,
    "matière" TEXT(50)
);

CREATE TABLE "BILAN TRIMESTRIEL" (
    id_eleve INTEGER,
    id_classe TEXT(50),
    Trim TEXT(50),
    moyenne_trim_1 DOUBLE,
    moyenne_trim_2 DOUBLE,
    moyenne_trim_3 DOUBLE,
    Date DATETIME,
    Generale LONGTEXT,
    Appreciation1 LONGTEXT,
    Appreciation2 LONGTEXT,
    Appreciation3 LONGTEXT,
    Appreciation4 LONGTEXT,
    Appreciation5 LONGTEXT,
    Appreciation6 LONGTEXT,
    Appreciation7 LONGTEXT,
    Appreciation8 LONGTEXT,
    Appreciation9 LONGTEXT,
    Appreciation10 LONGTEXT
);

-- The indexes the program chooses by name.
CREATE INDEX "Nom" ON ELEVES (Nom);
CREATE INDEX "matière" ON MATIERES ("matière");
CREATE INDEX "id_eleve" ON "BILAN TRIMESTRIEL" (id_eleve);

-- Serves the average of a pupil's marks in a subject over a period, and the marks statement.
CREATE INDEX EXAMENS_eleve_mat_date ON EXAMENS (id_eleve, id_mat, date);
-- Serves the lists of pupils of a class.
CREATE INDEX ELEVES_classe ON ELEVES (id_classe, id_gpe);

-- Keys the program holds as 16-bit values stay within 1 to 32767; the mark keys within 32 bits.
CREATE TRIGGER PROFESSEURS_key_limit AFTER INSERT ON PROFESSEURS
WHEN NEW.id_prof > 32767 OR NEW.id_prof < 1
BEGIN
    SELECT RAISE(ABORT, 'Le nombre maximal d''enregistrements (32767) est atteint pour la table PROFESSEURS.');
END;

CREATE TRIGGER ELEVES_key_limit AFTER INSERT ON ELEVES
WHEN NEW.id_eleve > 32767 OR NEW.id_eleve < 1
BEGIN
    SELECT RAISE(ABORT, 'Le nombre maximal d''enregistrements (32767) est atteint pour la table ELEVES.');
END;

CREATE TRIGGER EXAMENS_key_limit AFTER INSERT ON EXAMENS
WHEN NEW.id_exam > 2147483647 OR NEW.id_exam < 1
BEGIN
    SELECT RAISE(ABORT, 'Le nombre maximal d''enregistrements (2147483647) est atteint pour la table EXAMENS.');
END;

-- The ten subjects; their ids are the report card's gauge numbers.
INSERT INTO MATIERES (id_mat, "matière") VALUES (1, 'Français');
INSERT INTO MATIERES (id_mat, "matière") VALUES (2, 'Mathématiques');
INSERT INTO MATIERES (id_mat, "matière") VALUES (3, 'Transversal');
INSERT INTO MATIERES (id_mat, "matière") VALUES (4, 'Histoire');
INSERT INTO MATIERES (id_mat, "matière") VALUES (5, 'Géographie');
INSERT INTO MATIERES (id_mat, "matière") VALUES (6, 'Sciences naturelles');
INSERT INTO MATIERES (id_mat, "matière") VALUES (7, 'Education civique');
INSERT INTO MATIERES (id_mat, "matière") VALUES (8, 'E.P.S');
INSERT INTO MATIERES (id_mat, "matière") VALUES (9, 'Education musicale');
INSERT INTO MATIERES (id_mat, "matière") VALUES (10, 'Art plastique');
