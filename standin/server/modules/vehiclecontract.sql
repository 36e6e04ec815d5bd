-- Vehicle rental contracts, outside the client, as far as a sales note
-- bills them; and the contract lines of a sales note. The note reads a
-- contract's record by position: its number and plate (1, 2), client (4),
-- total (34), amount billed (35), billed mark (45) and observations (47);
-- the other positions hold terms of the contract that the note never reads.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsVehicleContract', 'Contratos de Vehículos', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsVehicleContract', 'pkyVehicleContract', 'Código', 'Código del contrato', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsVehicleContract', 'fldNumber', 'Número', 'Número del contrato', 'FALSE', 'VARCHAR', '20', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldPlate', 'Placa', 'Placa del vehículo alquilado', 'TRUE', 'VARCHAR', '20', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldContractDate', 'Fecha', 'Fecha del contrato', 'TRUE', 'DATE', '', 'NULL', '', 3, ''),
    ('slsVehicleContract', 'codClient', 'Cliente', 'Cliente del contrato', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, ''),
    ('slsVehicleContract', 'fldTerm05', 'Dato 5', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm06', 'Dato 6', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm07', 'Dato 7', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm08', 'Dato 8', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm09', 'Dato 9', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm10', 'Dato 10', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm11', 'Dato 11', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm12', 'Dato 12', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm13', 'Dato 13', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm14', 'Dato 14', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm15', 'Dato 15', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm16', 'Dato 16', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm17', 'Dato 17', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm18', 'Dato 18', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm19', 'Dato 19', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm20', 'Dato 20', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm21', 'Dato 21', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm22', 'Dato 22', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm23', 'Dato 23', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm24', 'Dato 24', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm25', 'Dato 25', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm26', 'Dato 26', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm27', 'Dato 27', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm28', 'Dato 28', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm29', 'Dato 29', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm30', 'Dato 30', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm31', 'Dato 31', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm32', 'Dato 32', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm33', 'Dato 33', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTotal', 'Total', 'Total del contrato', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('slsVehicleContract', 'fldTotalBilled', 'Facturado', 'Monto ya facturado del contrato', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('slsVehicleContract', 'fldTerm36', 'Dato 36', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm37', 'Dato 37', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm38', 'Dato 38', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm39', 'Dato 39', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm40', 'Dato 40', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm41', 'Dato 41', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm42', 'Dato 42', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm43', 'Dato 43', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldTerm44', 'Dato 44', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'fldBilled', 'Facturado ?', 'Contrato facturado en su totalidad', 'TRUE', 'INTEGER', '', '0', '', 2, ''),
    ('slsVehicleContract', 'fldTerm46', 'Dato 46', 'Dato del contrato que la nota no lee', 'TRUE', 'VARCHAR', '40', '''''''', '', 3, ''),
    ('slsVehicleContract', 'txtObservations', 'Observaciones', 'Observaciones del contrato', 'TRUE', 'TEXT', '', '''''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsSalesNoteVehicleContract', 'Contratos De Notas De Venta', 'codVehicleContract', 'codVehicleContract');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsSalesNoteVehicleContract', 'pkySalesNoteVehicleContract', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsSalesNoteVehicleContract', 'codSalesNote', 'Nota de Venta', 'Nota de venta que factura el contrato', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsSalesNote'),
    ('slsSalesNoteVehicleContract', 'codVehicleContract', 'Contrato', 'Contrato facturado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsVehicleContract'),
    ('slsSalesNoteVehicleContract', 'fldAmount', 'A facturar', 'Monto facturado del contrato', 'FALSE', 'DECIMAL', '24,10', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormVehicleContract', 'ModuleSales', 3, 'slsVehicleContract', ''),
    ('FormSalesNoteVehicleContract', 'ModuleSales', 6, 'slsSalesNoteVehicleContract', 'FormSalesNote');
