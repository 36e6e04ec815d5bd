-- Tables of the server's tests: a catalogue, items that refer to it, notes
-- with their lines, private records that each user sees alone, the rates a
-- note reads, the stock movements a note generates and salaries that no
-- note touches.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tstCategory', 'Categorías', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tstCategory', 'pkyCategory', 'Código', 'Código de la categoría', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstCategory', 'fldName', 'Nombre', 'Nombre de la categoría', 'FALSE', 'VARCHAR', '40', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldInputWhenForeignFields)
VALUES ('tstItem', 'Artículos', 'fldName', 'fldName', 'fldCode');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tstItem', 'pkyItem', 'Código', 'Código del artículo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstItem', 'fldName', 'Nombre', 'Nombre del artículo', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('tstItem', 'codCategory', 'Categoría', 'Categoría del artículo', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'tstCategory'),
    ('tstItem', 'fldPrice', 'Precio', 'Precio de venta', 'FALSE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('tstItem', 'fldBalance', 'Saldo', 'Existencias', 'FALSE', 'DECIMAL', '12,2', '0', '', 4, ''),
    ('tstItem', 'fldDate', 'Alta', 'Fecha de alta', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('tstItem', 'fldNotes', 'Notas', 'Notas del artículo', 'TRUE', 'TEXT', '200', '''''', '', 5, ''),
    ('tstItem', 'fldCode', 'Código de Barras', 'Código de barras', 'TRUE', 'VARCHAR', '20', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tstNote', 'Notas', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tstNote', 'pkyNote', 'Código', 'Código de la nota', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstNote', 'fldNumber', 'Número', 'Número de la nota', 'FALSE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('tstNote', 'fldDate', 'Fecha', 'Fecha de la nota', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('tstNote', 'fldTotal', 'Total', 'Total de la nota', 'FALSE', 'DECIMAL', '12,2', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tstNoteLine', 'Líneas de Nota', '', '');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tstNoteLine', 'pkyNoteLine', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstNoteLine', 'codNote', 'Nota', 'Nota de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'tstNote'),
    ('tstNoteLine', 'codItem', 'Artículo', 'Artículo de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'tstItem'),
    ('tstNoteLine', 'fldQuantity', 'Cantidad', 'Cantidad', 'FALSE', 'DECIMAL', '12,3', '0', '', 4, ''),
    ('tstNoteLine', 'fldAmount', 'Importe', 'Importe', 'FALSE', 'DECIMAL', '12,2', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldRowFilter)
VALUES ('tstPrivate', 'Privados', 'fldText', 'fldText', 'codUser = dolvan_user() OR dolvan_user_type() < 3');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tstPrivate', 'pkyPrivate', 'Código', 'Código', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstPrivate', 'codUser', 'Usuario', 'Dueño del registro', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accUser'),
    ('tstPrivate', 'fldText', 'Texto', 'Texto privado', 'FALSE', 'VARCHAR', '60', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldInputWhenForeignFields)
VALUES ('tstRate', 'Tipos de Cambio', 'fldCurrency', 'fldCurrency', 'fldCurrency');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tstRate', 'pkyRate', 'Código', 'Código del tipo de cambio', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstRate', 'fldCurrency', 'Moneda', 'Moneda', 'FALSE', 'VARCHAR', '3', '''''', '', 3, ''),
    ('tstRate', 'fldRate', 'Cambio', 'Unidades de moneda nacional por una', 'FALSE', 'DECIMAL', '12,4', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tstStockMove', 'Movimientos', 'pkyStockMove', 'pkyStockMove');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tstStockMove', 'pkyStockMove', 'Código', 'Código del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstStockMove', 'codNote', 'Nota', 'Nota que lo generó', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'tstNote'),
    ('tstStockMove', 'fldQuantity', 'Cantidad', 'Cantidad que sale', 'FALSE', 'DECIMAL', '12,3', '0', '', 4, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tstSalary', 'Sueldos', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tstSalary', 'pkySalary', 'Código', 'Código del sueldo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstSalary', 'fldName', 'Nombre', 'Empleado', 'FALSE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('tstSalary', 'fldAmount', 'Sueldo', 'Sueldo del empleado', 'FALSE', 'DECIMAL', '12,2', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormTestCategory', 'ModuleTest', 5, 'tstCategory', ''),
    ('FormTestItem', 'ModuleTest', 2, 'tstItem', ''),
    ('FormTestNote', 'ModuleTest', 3, 'tstNote', ''),
    ('FormTestNoteLine', 'ModuleTest', 6, 'tstNoteLine', 'FormTestNote'),
    ('FormTestPrivate', 'ModuleTest', 2, 'tstPrivate', ''),
    ('FormTestRate', 'ModuleTest', 2, 'tstRate', ''),
    ('FormTestStockMove', 'ModuleTest', 3, 'tstStockMove', ''),
    ('FormTestSalary', 'ModuleTest', 2, 'tstSalary', '');

-- A note reads the rates and generates stock movements in its save.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormTestNote', 'tstRate', 0), ('FormTestNote', 'tstStockMove', 1);

INSERT INTO sysLoginQuery (fldElement, fldKind, fldQuery)
VALUES
    ('Authorization', 'records', 'SELECT 1, 2, pkyPrivate FROM main.tstPrivate WHERE codUser = :userKey ORDER BY pkyPrivate');

INSERT INTO tstCategory (pkyCategory, fldName) VALUES (1, 'Bebidas'), (2, 'Comidas');
INSERT INTO tstRate (pkyRate, fldCurrency, fldRate) VALUES (1, 'USD', 6.96);
INSERT INTO tstSalary (pkySalary, fldName, fldAmount) VALUES (1, 'Ana', 9100);
