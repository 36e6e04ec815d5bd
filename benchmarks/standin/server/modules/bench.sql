-- Tables of the server benchmark: a register of 20 columns, as large as a
-- user's, that refers to three small catalogues, and document lines.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('bchGroup', 'Grupos', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldNull, fldType, fldTypeModifier, fldDefault, fldFormat, fldForeignTable)
VALUES
    ('bchGroup', 'pkyGroup', 'Código', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', 1, ''),
    ('bchGroup', 'fldName', 'Nombre', 'FALSE', 'VARCHAR', '40', '''''', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('bchCategory', 'Categorías', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldNull, fldType, fldTypeModifier, fldDefault, fldFormat, fldForeignTable)
VALUES
    ('bchCategory', 'pkyCategory', 'Código', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', 1, ''),
    ('bchCategory', 'fldName', 'Nombre', 'FALSE', 'VARCHAR', '40', '''''', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('bchPlace', 'Sucursales', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldNull, fldType, fldTypeModifier, fldDefault, fldFormat, fldForeignTable)
VALUES
    ('bchPlace', 'pkyPlace', 'Código', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', 1, ''),
    ('bchPlace', 'fldName', 'Nombre', 'FALSE', 'VARCHAR', '40', '''''', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('bchRecord', 'Registros', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldNull, fldType, fldTypeModifier, fldDefault, fldFormat, fldForeignTable)
VALUES
    ('bchRecord', 'pkyRecord', 'Código', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', 1, ''),
    ('bchRecord', 'fldName', 'Nombre', 'FALSE', 'VARCHAR', '60', '''''', 3, ''),
    ('bchRecord', 'codGroup', 'Grupo', 'TRUE', 'INTEGER', 'UNSIGNED', '0', 2, 'bchGroup'),
    ('bchRecord', 'codCategory', 'Categoría', 'TRUE', 'INTEGER', 'UNSIGNED', '0', 2, 'bchCategory'),
    ('bchRecord', 'codPlace', 'Sucursal', 'TRUE', 'INTEGER', 'UNSIGNED', '0', 2, 'bchPlace'),
    ('bchRecord', 'fldCode', 'Código interno', 'TRUE', 'VARCHAR', '20', '''''', 3, ''),
    ('bchRecord', 'fldAmount', 'Importe', 'FALSE', 'DECIMAL', '12,2', '0', 6, ''),
    ('bchRecord', 'fldQuantity', 'Cantidad', 'FALSE', 'DECIMAL', '12,3', '0', 4, ''),
    ('bchRecord', 'fldPrice', 'Precio', 'FALSE', 'DECIMAL', '12,2', '0', 6, ''),
    ('bchRecord', 'fldDiscount', 'Descuento', 'FALSE', 'DECIMAL', '5,2', '0', 14, ''),
    ('bchRecord', 'fldDate', 'Fecha', 'TRUE', 'DATE', '', 'NULL', 8, ''),
    ('bchRecord', 'fldDueDate', 'Vencimiento', 'TRUE', 'DATE', '', 'NULL', 8, ''),
    ('bchRecord', 'fldTime', 'Hora', 'TRUE', 'TIME', '', 'NULL', 13, ''),
    ('bchRecord', 'fldActive', 'Activo', 'FALSE', 'TINYINT', '', '0', 12, ''),
    ('bchRecord', 'fldReference', 'Referencia', 'TRUE', 'VARCHAR', '40', '''''', 3, ''),
    ('bchRecord', 'fldPhone', 'Teléfono', 'TRUE', 'VARCHAR', '20', '''''', 3, ''),
    ('bchRecord', 'fldAddress', 'Dirección', 'TRUE', 'VARCHAR', '80', '''''', 3, ''),
    ('bchRecord', 'fldCity', 'Ciudad', 'TRUE', 'VARCHAR', '40', '''''', 3, ''),
    ('bchRecord', 'fldEmail', 'Correo', 'TRUE', 'VARCHAR', '60', '''''', 3, ''),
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
INSERT INTO bchCategory (pkyCategory, fldName)
VALUES (1, 'Alimentos'), (2, 'Bebidas'), (3, 'Limpieza'), (4, 'Ferretería'), (5, 'Papelería');
INSERT INTO bchPlace (pkyPlace, fldName) VALUES (1, 'Central'), (2, 'Norte'), (3, 'Sur'), (4, 'Este');
