-- Tables of the server benchmark: a large register that refers to a small
-- catalogue, and document lines.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('bchGroup', 'Grupos', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldNull, fldType, fldTypeModifier, fldDefault, fldFormat, fldForeignTable)
VALUES
    ('bchGroup', 'pkyGroup', 'Código', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', 1, ''),
    ('bchGroup', 'fldName', 'Nombre', 'FALSE', 'VARCHAR', '40', '''''', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('bchRecord', 'Registros', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldNull, fldType, fldTypeModifier, fldDefault, fldFormat, fldForeignTable)
VALUES
    ('bchRecord', 'pkyRecord', 'Código', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', 1, ''),
    ('bchRecord', 'fldName', 'Nombre', 'FALSE', 'VARCHAR', '60', '''''', 3, ''),
    ('bchRecord', 'codGroup', 'Grupo', 'TRUE', 'INTEGER', 'UNSIGNED', '0', 2, 'bchGroup'),
    ('bchRecord', 'fldAmount', 'Importe', 'FALSE', 'DECIMAL', '12,2', '0', 6, ''),
    ('bchRecord', 'fldDate', 'Fecha', 'TRUE', 'DATE', '', 'NULL', 8, ''),
    ('bchRecord', 'fldNotes', 'Notas', 'TRUE', 'VARCHAR', '100', '''''', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('bchLine', 'Líneas', '', '');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldNull, fldType, fldTypeModifier, fldDefault, fldFormat, fldForeignTable)
VALUES
    ('bchLine', 'pkyLine', 'Código', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', 1, ''),
    ('bchLine', 'codRecord', 'Registro', 'FALSE', 'INTEGER', 'UNSIGNED', '0', 2, 'bchRecord'),
    ('bchLine', 'fldQuantity', 'Cantidad', 'FALSE', 'DECIMAL', '12,3', '0', 4, ''),
    ('bchLine', 'fldPrice', 'Precio', 'FALSE', 'DECIMAL', '12,2', '0', 6, ''),
    ('bchLine', 'fldText', 'Texto', 'TRUE', 'VARCHAR', '60', '''''', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormBenchRecord', 'ModuleBench', 2, 'bchRecord', ''),
    ('FormBenchLine', 'ModuleBench', 6, 'bchLine', 'FormBenchRecord');

INSERT INTO bchGroup (pkyGroup, fldName) VALUES (1, 'Primero'), (2, 'Segundo'), (3, 'Tercero');
