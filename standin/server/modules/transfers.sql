-- The expenses that transfers carry and the egress tickets, with the
-- purchase concepts they read until those are built: a concept's
-- apportionment method spreads a cost by value "1", weight "2" or volume
-- "3". The transit account that holds the costs of expense sheets until a
-- transfer takes them is the purchases configuration's (inventory.sql).

-- The expense sheets of a transfer, read by position: 0 the key, 1 the
-- movement, 2 the sheet, 3 the amount it brought.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('invTransferExpense', 'Gastos de Traspaso', 'codPayrollExpenses', 'codPayrollExpenses');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('invTransferExpense', 'pkyTransferExpense', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('invTransferExpense', 'codItemMovement', 'Movimiento', 'Movimiento que carga los gastos', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItemMovement'),
    ('invTransferExpense', 'codPayrollExpenses', 'Planilla', 'Planilla de gastos', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchPayrollExpenses'),
    ('invTransferExpense', 'fldAmount', 'Monto', 'Monto en tránsito de la planilla', 'FALSE', 'DECIMAL', '16,4', '0', '', 6, '');

-- The egress ticket; position 12 names the form that generated it.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('dspEgressTicket', 'Boletas de Salida', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('dspEgressTicket', 'pkyEgressTicket', 'Código', 'Código de la boleta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('dspEgressTicket', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('dspEgressTicket', 'fldDate', 'Fecha', 'Fecha de la boleta', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('dspEgressTicket', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('dspEgressTicket', 'codSourceWarehouse', 'Almacén Origen', 'Almacén del que sale la mercadería', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('dspEgressTicket', 'codTargetWarehouse', 'Almacén Destino', 'Almacén al que entra la mercadería', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('dspEgressTicket', 'codDistributor', 'Distribuidor', 'Empleado que distribuye', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('dspEgressTicket', 'codItemMovement', 'Mov. Mercadería', 'Movimiento de mercadería de la boleta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItemMovement'),
    ('dspEgressTicket', 'codAccountEntry', 'Asiento', 'Asiento de la boleta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('dspEgressTicket', 'txtDescription', 'Glosa', 'Glosa de la boleta', 'TRUE', 'VARCHAR', '255', '''''', '', 3, ''),
    ('dspEgressTicket', 'fldDeliveredBy', 'Entregado Por', 'Quien entregó la mercadería', 'TRUE', 'VARCHAR', '80', '''''', '', 3, ''),
    ('dspEgressTicket', 'fldReceivedBy', 'Recibido Por', 'Quien recibió la mercadería', 'TRUE', 'VARCHAR', '80', '''''', '', 3, ''),
    ('dspEgressTicket', 'cosComponentKey', 'Generado Por', 'Formulario que generó la boleta', 'TRUE', 'VARCHAR', '60', '''''', '', 3, '');

-- The ticket's item lines and their batches (stand-ins of the catalogue):
-- each line keeps its total cost and the expenses it carries.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('dspEgressTicketDetail', 'Detalle de Boletas de Salida', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('dspEgressTicketDetail', 'pkyEgressTicketDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('dspEgressTicketDetail', 'codEgressTicket', 'Boleta', 'Boleta de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'dspEgressTicket'),
    ('dspEgressTicketDetail', 'codItem', 'Item', 'Item entregado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('dspEgressTicketDetail', 'fldQuantity', 'Cantidad', 'Cantidad entregada', 'FALSE', 'DECIMAL', '16,4', '0', '', 6, ''),
    ('dspEgressTicketDetail', 'fldTotalCost', 'Costo Total', 'Costo total de la línea', 'FALSE', 'DECIMAL', '16,4', '0', '', 6, ''),
    ('dspEgressTicketDetail', 'fldExpCost', 'Gastos', 'Gastos que carga la línea', 'FALSE', 'DECIMAL', '16,4', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('dspEgressTicketDetailBatch', 'Lotes de Boletas de Salida', 'fldBatchID', 'fldBatchID');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('dspEgressTicketDetailBatch', 'pkyEgressTicketDetailBatch', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('dspEgressTicketDetailBatch', 'codEgressTicket', 'Boleta', 'Boleta del lote', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'dspEgressTicket'),
    ('dspEgressTicketDetailBatch', 'fldBatchID', 'Lote', 'Identificación del lote', 'FALSE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('dspEgressTicketDetailBatch', 'fldQuantity', 'Cantidad', 'Cantidad del lote', 'FALSE', 'DECIMAL', '16,4', '0', '', 6, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchPurchaseConcept', 'Conceptos de Compra', 'fldPurchaseConceptName', 'fldPurchaseConceptName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchPurchaseConcept', 'pkyPurchaseConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchPurchaseConcept', 'fldPurchaseConceptName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('pchPurchaseConcept', 'fldApportionmentMethod', 'Prorrateo', 'Por valor (1), peso (2) o volumen (3)', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormTransferExpense', 'ModuleInventory', 6, 'invTransferExpense', 'FormItemMovement'),
    ('FormEgressTicket', 'ModuleInventory', 3, 'dspEgressTicket', ''),
    ('FormEgressTicketDetail', 'ModuleInventory', 6, 'dspEgressTicketDetail', 'FormEgressTicket'),
    ('FormEgressTicketDetailBatch', 'ModuleInventory', 6, 'dspEgressTicketDetailBatch', 'FormEgressTicket'),
    ('FormPurchaseConcept', 'ModuleInventory', 5, 'pchPurchaseConcept', '');

-- The egress ticket reads its rate page's sheets and its warehouses'
-- accounts, and its save generates its entry.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormEgressTicket', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry')
UNION ALL
SELECT 'FormEgressTicket', column1, column2
FROM (VALUES ('actExchangeRate', 0), ('actExchangeRateDetail', 0), ('invWarehouse', 0));