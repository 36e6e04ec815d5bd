-- Tables of the tests of what the server keeps whatever a client last
-- read: a dated voucher (one of status 9 is not bound to its month), and a
-- stock register with a guard and a unique code.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn, fldDateExemption)
VALUES ('tstVoucher', 'Comprobantes', 'fldNumber', 'fldNumber', 'fldDate', 'fldStatus = 9'),
       ('tstStock', 'Existencias', 'fldName', 'fldName', '', '');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tstVoucher', 'pkyVoucher', 'Código', 'Código del comprobante', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstVoucher', 'fldNumber', 'Número', 'Número del comprobante', 'FALSE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('tstVoucher', 'fldDate', 'Fecha', 'Fecha del comprobante', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('tstVoucher', 'fldTotal', 'Total', 'Total del comprobante', 'FALSE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('tstVoucher', 'fldStatus', 'Estado', 'Estado del comprobante', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 4, ''),
    ('tstStock', 'pkyStock', 'Código', 'Código del artículo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tstStock', 'fldName', 'Nombre', 'Nombre del artículo', 'FALSE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('tstStock', 'fldCode', 'Código de Barras', 'Código de barras', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('tstStock', 'fldQuantity', 'Cantidad', 'Existencias', 'FALSE', 'DECIMAL', '12,2', '0', '', 4, ''),
    ('tstStock', 'fldDate', 'Última Entrada', 'Fecha de la última entrada', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('tstStock', 'fldNotes', 'Notas', 'Notas del artículo', 'TRUE', 'TEXT', '200', '''''', '', 5, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormTestVoucher', 'ModuleTest', 3, 'tstVoucher', ''),
    ('FormTestStock', 'ModuleTest', 2, 'tstStock', '');

-- Guards: what a save consumes, enforced here whatever the client read
-- guard_tstStock_quantity: the stock never goes below zero.
CREATE TRIGGER guard_tstStock_quantity BEFORE UPDATE OF fldQuantity ON tstStock
WHEN NEW.fldQuantity < 0
BEGIN
    SELECT RAISE(ABORT, 'no hay existencias suficientes del artículo: vuelva a cargar');
END;
-- guard_tstStock_code: a bar code names one article.
CREATE UNIQUE INDEX guard_tstStock_code ON tstStock (fldCode) WHERE fldCode <> '';
