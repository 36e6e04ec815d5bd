-- Sales notes: the note (the sales invoice of the system) and its lines.
-- The forms and the documents generated from a note read both tables by
-- column position: the columns stand in the order they rely on.

-- The kinds of note; each also says how the sale is paid (cash, credit,
-- check, bank movement) and whether an invoice is issued.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsSalesNoteType', 'Tipos de Nota de Venta', 'fldSalesNoteTypeName', 'fldSalesNoteTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsSalesNoteType', 'pkySalesNoteType', 'Código', 'Código del tipo de nota de venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsSalesNoteType', 'fldSalesNoteTypeName', 'Nombre', 'Nombre del tipo de nota de venta', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

-- The treasury configuration, outside the client: the net total (in the
-- base currency) from which a document is offered for banking, and the
-- bank transaction tax: its percent, the payables concept of the tax's
-- payable and the expense concept of its line.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('tryTreasuryConfig', 'Configuración de Tesorería', 'pkyTreasuryConfig', 'pkyTreasuryConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('tryTreasuryConfig', 'pkyTreasuryConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('tryTreasuryConfig', 'fldBankingThreshold', 'Monto a Bancarizar', 'Total neto desde el que una venta se bancariza', 'TRUE', 'DECIMAL', '18,2', '0', '', 6, ''),
    ('tryTreasuryConfig', 'fldBankTaxPercent', 'ITF (%)', 'Porcentaje del impuesto a las transacciones bancarias', 'TRUE', 'DECIMAL', '10,5', '0', '', 6, ''),
    ('tryTreasuryConfig', 'codBankTaxConcept', 'Concepto CxP ITF', 'Concepto de la cuenta por pagar del impuesto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('tryTreasuryConfig', 'codBankTaxApplication', 'Gasto ITF', 'Concepto de gasto de la línea del impuesto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept');

-- Read by position: 0 the key, 6 to 8 the delivery address and the two
-- contact phones, 13 the type, 18 the receivable, 22 the petty-cash
-- movement, 23 the check, 24 the bank movement, 27 the description; 28
-- names the form that generated the note (NULL when keyed by hand), which
-- the exchange-rate adjustment leaves to that form's own documents.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('slsSalesNote', 'Notas de Venta', 'fldNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsSalesNote', 'pkySalesNote', 'Código', 'Código de la nota de venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsSalesNote', 'fldNumber', 'Nro.Documento', 'Número del documento: el tecleado y el de la factura ("15--230")', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('slsSalesNote', 'fldDate', 'Fecha', 'Fecha de la venta', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('slsSalesNote', 'codClient', 'Cliente', 'Cliente de la venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('slsSalesNote', 'codSeller', 'Vendedor', 'Vendedor de la venta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('slsSalesNote', 'codWarehouse', 'Almacén', 'Almacén del que sale la mercadería', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('slsSalesNote', 'codDeliveryAddress', 'Dir. Entrega', 'Dirección de entrega', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientAddress'),
    ('slsSalesNote', 'codFixedContactPhone', 'Tel.Contacto 1', 'Teléfono de contacto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientPhone'),
    ('slsSalesNote', 'codMovilContactPhone', 'Tel.Contacto 2', 'Teléfono móvil de contacto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientPhone'),
    ('slsSalesNote', 'codSalesPlace', 'Local', 'Local de venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsSalesPlace'),
    ('slsSalesNote', 'codCurrency', 'Moneda', 'Moneda de la venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('slsSalesNote', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la venta', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('slsSalesNote', 'codOrderNote', 'Nota de Pedido', 'Nota de pedido facturada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesNote', 'codType', 'Tipo', 'Tipo de nota de venta', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'slsSalesNoteType'),
    ('slsSalesNote', 'fldGrossTotal', 'Total Bruto', 'Total bruto de las líneas', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('slsSalesNote', 'fldTotalDiscountPercent', 'Desc. Parcial (%)', 'Descuento de las líneas en porcentaje del total bruto', 'FALSE', 'DECIMAL', '8,4', '0', '', 6, ''),
    ('slsSalesNote', 'fldGlobalDiscountPercent', 'Desc. Global (%)', 'Descuento global en porcentaje', 'FALSE', 'DECIMAL', '8,4', '0', '', 6, ''),
    ('slsSalesNote', 'fldTotalGlobalDiscount', 'Desc. Global', 'Descuento global', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('slsSalesNote', 'codAccountReceivable', 'CxC', 'Cuenta por cobrar generada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivable'),
    ('slsSalesNote', 'fldNetTotal', 'Total Neto', 'Total neto de la venta', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('slsSalesNote', 'codAccountEntry', 'Asiento', 'Asiento contable generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('slsSalesNote', 'codItemMovement', 'Mov.Mercadería', 'Movimiento de mercadería generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItemMovement'),
    ('slsSalesNote', 'codPettyCashMovement', 'Mov.Caja', 'Movimiento de caja generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement'),
    ('slsSalesNote', 'codCheck', 'Cheque', 'Cheque generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesNote', 'codBankMovement', 'Mov.Banco', 'Movimiento de banco generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'tryBankMovement'),
    ('slsSalesNote', 'codInvoice', 'Factura', 'Registro del libro de ventas generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsSalesLedger'),
    ('slsSalesNote', 'codVehicleContract', 'Contrato', 'Contrato de vehículo facturado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesNote', 'txtDescription', 'Glosa', 'Glosa de la venta', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('slsSalesNote', 'fldParentComponent', 'Componente', 'Formulario que generó la nota (vacío si se registró a mano)', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, '');

-- Read by position 0 to 14 through the lines grid, which inserts three
-- columns of other forms (the barcode at 3, the discount amount at 8, the
-- stock at 11) between the stored ones: key, note, item, bonus, quantity,
-- price, discount percent, net, commission, exempt percent, VAT percent,
-- ICE. Other forms read the lines by name.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsSalesNoteDetail', 'Detalle de Notas de Venta', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsSalesNoteDetail', 'pkySalesNoteDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsSalesNoteDetail', 'codSalesNote', 'Nota de Venta', 'Nota de venta de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'slsSalesNote'),
    ('slsSalesNoteDetail', 'codItem', 'Item', 'Item vendido', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'invItem'),
    ('slsSalesNoteDetail', 'fldIsBonus', 'Bonificación', 'El item se entrega sin cobrarlo', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesNoteDetail', 'fldQuantity', 'Cantidad', 'Cantidad vendida', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('slsSalesNoteDetail', 'fldPrice', 'Precio', 'Precio unitario', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('slsSalesNoteDetail', 'fldDiscount', 'Dcto (%)', 'Porcentaje de descuento de la línea', 'FALSE', 'DECIMAL', '8,4', '0', '', 6, ''),
    ('slsSalesNoteDetail', 'fldTotalNetPrice', 'Total Neto', 'Total neto de la línea', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('slsSalesNoteDetail', 'fldCommission', 'Comisión', 'Comisión del vendedor por la línea', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, ''),
    ('slsSalesNoteDetail', 'fldExempt', 'Exento (%)', 'Porcentaje de la línea exento de impuestos', 'FALSE', 'DECIMAL', '8,4', '0', '', 6, ''),
    ('slsSalesNoteDetail', 'fldTax', 'IVA (%)', 'Porcentaje de IVA de la línea', 'FALSE', 'DECIMAL', '8,4', '0', '', 6, ''),
    ('slsSalesNoteDetail', 'fldICE', 'ICE', 'ICE de la línea', 'FALSE', 'DECIMAL', '18,4', '0', '', 6, '');

-- The vehicle rental contracts a note bills, with the amount billed of
-- each (the contracts are the vehicles module's).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsSalesNoteVehicleContract', 'Contratos De Notas De Venta', 'codVehicleContract', 'codVehicleContract');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsSalesNoteVehicleContract', 'pkySalesNoteVehicleContract', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsSalesNoteVehicleContract', 'codSalesNote', 'Nota de Venta', 'Nota de venta que factura el contrato', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsSalesNote'),
    ('slsSalesNoteVehicleContract', 'codVehicleContract', 'Contrato', 'Contrato facturado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'vhcVehicleContract'),
    ('slsSalesNoteVehicleContract', 'fldAmount', 'A facturar', 'Monto facturado del contrato', 'FALSE', 'DECIMAL', '24,10', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormSalesNoteType', 'ModuleSales', 5, 'slsSalesNoteType', ''),
    ('FormTreasuryConfig', 'ModuleSales', 0, 'tryTreasuryConfig', ''),
    ('FormSalesNote', 'ModuleSales', 3, 'slsSalesNote', ''),
    ('FormSalesNoteDetail', 'ModuleSales', 6, 'slsSalesNoteDetail', 'FormSalesNote'),
    ('FormSalesNoteVehicleContract', 'ModuleSales', 6, 'slsSalesNoteVehicleContract', 'FormSalesNote');

-- What a sales note reads to be keyed (its client by tax number, with his
-- addresses and telephones; the items, their categories and stock; the tax
-- algorithm; the petty-cash box's day; the order notes it bills, with their
-- lines) and what its save generates (its ledger record and the
-- authorization's next number, the check, bank movement or petty-cash
-- movement that collects it, the stock movement, the entry and its month's
-- sequence, the receivable, the client with his total sold). Its rate sheet
-- comes with its rate page (ledger.sql).
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormSalesNote', column1, column2
FROM (VALUES ('agnCompany', 0), ('slsClientAddress', 0), ('slsClientPhone', 0), ('invItem', 0),
             ('invItemCategory', 0), ('invItemMovementConsolidated', 0), ('txsTaxAlgorithm', 0),
             ('ptcPettyCashDetail', 0), ('actFiscalMonth', 0), ('ptcPettyCashMovementTypeConcept', 0),
             ('invItemMovementTypeConcept', 0), ('ptcPettyCash', 0), ('invWarehouse', 0),
             ('actAccount', 0), ('actAccountStructure', 0), ('actAccountCostCenterType', 0), ('actCostCenter', 0),
             ('actCostCenterType', 0), ('actContext', 0), ('actAccountEntryType', 0), ('tryBankMovementType', 0),
             ('tryBankMovementTypeConcept', 0), ('slsOrderNote', 0), ('slsOrderNoteDetail', 0),
             ('txsSalesLedger', 1), ('txsAuthorizationControl', 1), ('tryCheck', 1), ('ptcPettyCashMovement', 1),
             ('ptcPettyCashDetail', 1), ('tryBankMovement', 1), ('invItemMovement', 1), ('invItemMovementDetail', 1),
             ('invItemMovementConsolidated', 1), ('actAccountEntry', 1), ('actAccountEntryDetail', 1),
             ('actFiscalMonth', 1), ('agnCompany', 1), ('colAccountsReceivable', 1));
-- Of some tables it reads or changes only some columns: of the people,
-- whether they are employees who may sell; of the bank accounts, the bank,
-- currency and ledger account of the one a deposit goes into, whose
-- balance it moves by the deposit; of the vehicle contracts it bills, their
-- client, totals, billed mark and observations, and it marks them billed;
-- of the order note it bills and its counterfoil's number and book, their
-- marks of use (the numbers read to find the book).
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite, fldColumns, fldRelative)
VALUES ('FormSalesNote', 'agnPerson', 0, 'fldIsEmployee,fldCanSell', 0),
       ('FormSalesNote', 'tryBankDetail', 0, 'codBank,codCurrency,codAccount', 0),
       ('FormSalesNote', 'tryBankDetail', 1, 'fldBalance', 1),
       ('FormSalesNote', 'vhcVehicleContract', 0, 'fldDate,codClient,fldRealTotal,fldTotalBilled,fldBilled,txtObservations', 0),
       ('FormSalesNote', 'vhcVehicleContract', 1, 'fldTotalBilled,fldBilled', 0),
       ('FormSalesNote', 'slsOrderNote', 1, 'fldIsModified,codStatus', 0),
       ('FormSalesNote', 'slsOrderNoteCounterfoilDetail', 0, 'codOrderNoteCounterfoil,fldNumber,codStatus', 0),
       ('FormSalesNote', 'slsOrderNoteCounterfoilDetail', 1, 'codStatus,fldUseDate', 0),
       ('FormSalesNote', 'slsOrderNoteCounterfoil', 1, 'fldIsUsed', 0);

-- The kinds of note the sales note gives meaning to (keys 1 to 7), named
-- after what the note does with each: 1 and 6 paid in cash (a petty-cash
-- movement), 2 paid by credit card (a receivable owed by the card
-- supplier), 3 by check, 4 by bank deposit, 5 and 7 on credit (a receivable
-- owed by the client; 5 is the type of a note that bills an order); 6 and
-- 7 issue no invoice.
INSERT INTO slsSalesNoteType (pkySalesNoteType, fldSalesNoteTypeName)
VALUES (1, 'Contado'), (2, 'Tarjeta de Crédito'), (3, 'Cheque'), (4, 'Depósito Bancario'), (5, 'Crédito'),
       (6, 'Contado sin Factura'), (7, 'Crédito sin Factura');

-- Indexes: what forms order and look records up by (names, numbers, dates,
-- a document's lines by its key), so that no read sorts or scans the table.
CREATE INDEX slsSalesNoteNumber ON slsSalesNote (fldNumber);
CREATE INDEX slsSalesNoteDate ON slsSalesNote (fldDate);
CREATE INDEX slsSalesNoteDetailNote ON slsSalesNoteDetail (codSalesNote);
