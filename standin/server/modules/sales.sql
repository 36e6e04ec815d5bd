-- Sales: the sales configuration, the sales places, the price lists with
-- their lines and the counterfoil books of order notes. The forms read
-- several of these tables by column position: the columns stand in the
-- order the forms rely on.

-- Forms outside the client that the sales forms name (stand-ins of the
-- catalogue): billing types, order-note types and statuses, price-list
-- types, the receivable, income and payable concepts, the number lines of
-- the counterfoil books, and the clients' addresses and phones.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsBillingType', 'Tipos de Facturación', 'fldBillingTypeName', 'fldBillingTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsBillingType', 'pkyBillingType', 'Código', 'Código del tipo de facturación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsBillingType', 'fldBillingTypeName', 'Nombre', 'Nombre del tipo de facturación', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsOrderNoteType', 'Tipos de Pedido', 'fldOrderNoteTypeName', 'fldOrderNoteTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsOrderNoteType', 'pkyOrderNoteType', 'Código', 'Código del tipo de pedido', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsOrderNoteType', 'fldOrderNoteTypeName', 'Nombre', 'Nombre del tipo de pedido', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsOrderNoteStatus', 'Estados de Pedido', 'fldOrderNoteStatusName', 'fldOrderNoteStatusName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsOrderNoteStatus', 'pkyOrderNoteStatus', 'Código', 'Código del estado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsOrderNoteStatus', 'fldOrderNoteStatusName', 'Nombre', 'Nombre del estado', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsPriceListType', 'Tipos de Lista de Precios', 'fldPriceListTypeName', 'fldPriceListTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsPriceListType', 'pkyPriceListType', 'Código', 'Código del tipo de lista', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsPriceListType', 'fldPriceListTypeName', 'Nombre', 'Nombre del tipo de lista', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('colAccountsReceivableConcept', 'Conceptos de Cuentas por Cobrar', 'fldReceivableConceptName', 'fldReceivableConceptName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('colAccountsReceivableConcept', 'pkyAccountsReceivableConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('colAccountsReceivableConcept', 'fldReceivableConceptName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('colAccountsReceivableConcept', 'codReceivableConceptAccount', 'Cuenta', 'Cuenta contable del concepto', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('colIncomeConcept', 'Conceptos de Ingreso', 'fldIncomeConceptName', 'fldIncomeConceptName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('colIncomeConcept', 'pkyIncomeConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('colIncomeConcept', 'fldIncomeConceptName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('colIncomeConcept', 'codIncomeConceptAccount', 'Cuenta', 'Cuenta contable del concepto', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('payAccountsPayableConcept', 'Conceptos de Cuentas por Pagar', 'fldPayableConceptName', 'fldPayableConceptName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('payAccountsPayableConcept', 'pkyAccountsPayableConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('payAccountsPayableConcept', 'fldPayableConceptName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('payAccountsPayableConcept', 'codPayableConceptAccount', 'Cuenta', 'Cuenta contable del concepto', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsClientAddress', 'Direcciones de Clientes', 'fldClientAddressText', 'fldClientAddressText');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsClientAddress', 'pkyClientAddress', 'Código', 'Código de la dirección', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsClientAddress', 'codCompany', 'Cliente', 'Cliente de la dirección', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsClientAddress', 'fldClientAddressText', 'Dirección', 'Dirección de entrega', 'FALSE', 'VARCHAR', '120', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsClientPhone', 'Teléfonos de Clientes', 'fldClientPhoneNumber', 'fldClientPhoneNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsClientPhone', 'pkyClientPhone', 'Código', 'Código del teléfono', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsClientPhone', 'codCompany', 'Cliente', 'Cliente del teléfono', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsClientPhone', 'fldClientPhoneNumber', 'Teléfono', 'Número de teléfono', 'FALSE', 'VARCHAR', '30', '''''', '', 3, '');

-- Read by position: 0 the key, 1 to 18 the switches and defaults that the
-- sales documents ask for; 19 to 22 are edited and answered to nobody.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsSalesConfig', 'Configuración de Ventas', 'pkySalesConfig', 'pkySalesConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsSalesConfig', 'pkySalesConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsSalesConfig', 'fldOrderNoteControl', 'Control de Pedidos', 'Controlar el correlativo de pedidos', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldPrintPrice', 'Precio en Pedido', 'Mostrar el precio al imprimir la nota de pedido', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'codDefaultOrderNoteType', 'Tipo de Pedido', 'Tipo de pedido por defecto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsOrderNoteType'),
    ('slsSalesConfig', 'codCheckAccount', 'Cta. Cheques', 'Cuenta de los cheques', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesConfig', 'codCardSupplier', 'Proveedor Tarjetas', 'Empresa de las tarjetas de crédito', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('slsSalesConfig', 'codCardConcept', 'Concepto Tarjetas', 'Concepto de las tarjetas de crédito', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivableConcept'),
    ('slsSalesConfig', 'fldUseDescription', 'Usar Glosa', 'Usar la glosa por defecto en la nota de venta', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldShowItemMovement', 'Mostrar Movimiento', 'Mostrar el movimiento de inventario al grabar', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldCommission', 'Comisiones', 'Generar comisiones', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldGenerateDocNumber', 'Nro. Correlativo', 'Generar el número de documento correlativo', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldBlockPrice', 'Bloquear Precio', 'Bloquear el precio', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'txtDefaultDescription', 'Glosa', 'Glosa por defecto', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('slsSalesConfig', 'fldDisableDetailDiscount', 'Sin Dcto. Detalle', 'Deshabilitar los descuentos en el detalle', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldDisableGlobalDiscount', 'Sin Dcto. Global', 'Deshabilitar los descuentos globales', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldPriceListLimit', 'Precio Mínimo', 'El precio mínimo es el de la lista de precios', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldPrintInvoice', 'Imprimir Factura', 'Imprimir la factura directamente', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldLoadClientFromID', 'Cargar Cliente', 'Cargar el cliente cuando cambia su número de identificación tributaria', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldLoadRecipe', 'Cargar Recetas', 'Cargar las recetas de los items de servicios', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldShowBarcode', 'Código de Barra', 'Mostrar el código de barra como la llave principal', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldShowUnit', 'Unidad Menor', 'Mostrar la unidad menor en el detalle', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldBatchID', 'Lote', 'Mostrar el lote en el detalle', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsSalesConfig', 'fldHidePrice', 'Ocultar Precio', 'Ocultar el precio en la nota de venta', 'TRUE', 'TINYINT', '', '0', '', 12, '');

-- Read by position: 0 the key, 3 to 6 the concepts, 7 to 17 the accounts;
-- 1, 2 and 18 are read by nobody.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsSalesPlace', 'Locales de Venta', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsSalesPlace', 'pkySalesPlace', 'Código', 'Código del local de venta', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsSalesPlace', 'fldName', 'Nombre', 'Nombre del local de venta', 'FALSE', 'VARCHAR', '60', '''''', '^[a-zA-Z0-9áéíóúÁÉÍÓÚüÜÑñ'' .,&()\-]+$', 3, ''),
    ('slsSalesPlace', 'txtDescription', 'Descripción', 'Descripción del local de venta', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('slsSalesPlace', 'codAccountsReceivableConcept', 'Concepto CxC', 'Concepto de las cuentas por cobrar', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colAccountsReceivableConcept'),
    ('slsSalesPlace', 'codIncomeConcept', 'Concepto de Ingreso', 'Concepto de ingreso', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colIncomeConcept'),
    ('slsSalesPlace', 'codLiabilityConcept', 'Concepto de Obligación', 'Concepto de las obligaciones por devoluciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('slsSalesPlace', 'codItemRefundConcept', 'Concepto de Devolución', 'Concepto de gasto de las devoluciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codTaxDebitAccount', 'Cta. Débito Fiscal', 'Cuenta del débito fiscal', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codTaxPaymentAccount', 'Cta. IT por Pagar', 'Cuenta del IT por pagar', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codTaxExpenseAccount', 'Cta. IT Gasto', 'Cuenta del gasto de IT', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codTaxDebitDeductionAccount', 'Cta. Deducción Débito', 'Cuenta de la deducción del débito fiscal', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codItemCostAccount', 'Cta. Costo de Ventas', 'Cuenta del costo de ventas', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codSalesDiscountAccount', 'Cta. Descuento', 'Cuenta del descuento por ventas', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codPromotionalDiscountAccount', 'Cta. Promociones', 'Cuenta del descuento por promociones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codSalesFeeAccount', 'Cta. Comisiones', 'Cuenta de las comisiones por ventas', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codDeferredIncomeAccount', 'Cta. Ingresos Diferidos', 'Cuenta de los ingresos diferidos por ventas', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codICEPaymentAccount', 'Cta. ICE por Pagar', 'Cuenta del ICE por pagar', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codICEExpenseAccount', 'Cta. ICE Gasto', 'Cuenta del gasto de ICE', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsSalesPlace', 'codBillingType', 'Tipo de Facturación', 'Tipo de facturación', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsBillingType');

-- Read by position: 0 the key, 2 the type, 3 the currency.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsPriceList', 'Listas de Precios', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsPriceList', 'pkyPriceList', 'Código', 'Código de la lista de precios', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsPriceList', 'fldName', 'Nombre', 'Nombre de la lista de precios', 'FALSE', 'VARCHAR', '60', '''''', '^[a-zA-Z0-9áéíóúÁÉÍÓÚüÜÑñ'' .,&()\-]+$', 3, ''),
    ('slsPriceList', 'codType', 'Tipo', 'Tipo de la lista de precios', 'TRUE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'slsPriceListType'),
    ('slsPriceList', 'codCurrency', 'Moneda', 'Moneda de los precios', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('slsPriceList', 'txtDescription', 'Descripción', 'Descripción de la lista de precios', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

-- Read by position: 0 the key, 1 the list, 2 the item, 3 the price, 4 the
-- discount percent. The browse joins the item as T1.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsPriceListDetail', 'Detalle de Lista de Precios', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsPriceListDetail', 'pkyPriceListDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsPriceListDetail', 'codPriceList', 'Lista', 'Lista de precios', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsPriceList'),
    ('slsPriceListDetail', 'codItem', 'Item', 'Item', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('slsPriceListDetail', 'fldPrice', 'Precio', 'Precio del item', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('slsPriceListDetail', 'fldDiscount', 'Dcto (%)', 'Porcentaje de descuento', 'FALSE', 'DECIMAL', '6,2', '0', '', 6, '');

-- Books of order-note numbers. No status column: the order note's search
-- of a number's book reads the status of the number lines unqualified.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsOrderNoteCounterfoil', 'Talonarios de Pedidos', 'fldSerial', 'fldSerial');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsOrderNoteCounterfoil', 'pkyOrderNoteCounterfoil', 'Código', 'Código del talonario', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsOrderNoteCounterfoil', 'fldSerial', 'Serial', 'Serial del talonario', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('slsOrderNoteCounterfoil', 'fldIsUsed', 'Usado', 'El talonario ya fue usado', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('slsOrderNoteCounterfoil', 'codSeller', 'Vendedor', 'Vendedor del talonario', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('slsOrderNoteCounterfoil', 'codDefaultWarehouse', 'Almacén', 'Almacén por defecto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('slsOrderNoteCounterfoil', 'codDefaultSalesPlace', 'Local', 'Local de venta por defecto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsSalesPlace'),
    ('slsOrderNoteCounterfoil', 'fldDate', 'Fecha de Entrega', 'Fecha de entrega del talonario', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('slsOrderNoteCounterfoil', 'fldStartNumber', 'Pedido Inicial', 'Primer número del talonario', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('slsOrderNoteCounterfoil', 'fldEndNumber', 'Pedido Final', 'Último número del talonario', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('slsOrderNoteCounterfoil', 'txtDescription', 'Descripción', 'Descripción del talonario', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

-- The numbers of the books: key, book, number, status, use date.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsOrderNoteCounterfoilDetail', 'Números de Pedido', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsOrderNoteCounterfoilDetail', 'pkyOrderNoteCounterfoilDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsOrderNoteCounterfoilDetail', 'codOrderNoteCounterfoil', 'Talonario', 'Talonario del número', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsOrderNoteCounterfoil'),
    ('slsOrderNoteCounterfoilDetail', 'fldNumber', 'Número', 'Número de pedido', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('slsOrderNoteCounterfoilDetail', 'codStatus', 'Estado', 'Estado del número', 'TRUE', 'INTEGER', 'UNSIGNED', '5', '', 2, 'slsOrderNoteStatus'),
    ('slsOrderNoteCounterfoilDetail', 'fldUseDate', 'Fecha de Uso', 'Fecha en que se usó el número', 'TRUE', 'DATE', '', 'NULL', '', 8, '');

-- Transfers of order-note numbers out of their books: the number, the
-- status that decides a move ("3") or a retirement, and both books.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('slsOrderNoteTransfer', 'Transferencias de Pedidos', 'fldOrderNoteNumber', 'fldOrderNoteNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('slsOrderNoteTransfer', 'pkyOrderNoteTransfer', 'Código', 'Código de la transferencia', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('slsOrderNoteTransfer', 'fldOrderNoteNumber', 'Nro.Pedido', 'Número de pedido transferido', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('slsOrderNoteTransfer', 'codOrderNoteStatus', 'Estado', 'Estado que decide la transferencia', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsOrderNoteStatus'),
    ('slsOrderNoteTransfer', 'fldDate', 'Fecha', 'Fecha de la transferencia', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('slsOrderNoteTransfer', 'codSourceCounterfoil', 'Talonario Origen', 'Talonario del número', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsOrderNoteCounterfoil'),
    ('slsOrderNoteTransfer', 'codTargetCounterfoil', 'Talonario Destino', 'Talonario al que pasa el número', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsOrderNoteCounterfoil'),
    ('slsOrderNoteTransfer', 'txtDescription', 'Observaciones', 'Observaciones de la transferencia', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormBillingType', 'ModuleSales', 5, 'slsBillingType', ''),
    ('FormOrderNoteType', 'ModuleSales', 5, 'slsOrderNoteType', ''),
    ('FormOrderNoteStatus', 'ModuleSales', 5, 'slsOrderNoteStatus', ''),
    ('FormPriceListType', 'ModuleSales', 5, 'slsPriceListType', ''),
    ('FormAccountsReceivableConcept', 'ModuleSales', 5, 'colAccountsReceivableConcept', ''),
    ('FormIncomeConcept', 'ModuleSales', 5, 'colIncomeConcept', ''),
    ('FormAccountsPayableConcept', 'ModuleSales', 5, 'payAccountsPayableConcept', ''),
    ('FormCompanyAddress', 'ModuleSales', 5, 'slsClientAddress', ''),
    ('FormCompanyPhone', 'ModuleSales', 5, 'slsClientPhone', ''),
    ('FormSalesConfig', 'ModuleSales', 0, 'slsSalesConfig', ''),
    ('FormSalesPlace', 'ModuleSales', 2, 'slsSalesPlace', ''),
    ('FormPriceList', 'ModuleSales', 2, 'slsPriceList', ''),
    ('FormPriceListDetail', 'ModuleSales', 6, 'slsPriceListDetail', 'FormPriceList'),
    ('FormOrderNoteCounterfoil', 'ModuleSales', 2, 'slsOrderNoteCounterfoil', ''),
    ('FormOrderNoteCounterfoilDetail', 'ModuleSales', 6, 'slsOrderNoteCounterfoilDetail', 'FormOrderNoteCounterfoil'),
    ('FormOrderNoteTransfer', 'ModuleSales', 4, 'slsOrderNoteTransfer', '');

-- A transfer of order notes reads the counterfoils it moves and writes them
-- to their new seller; a price list's import reads the items and adds those
-- its file names that the register lacks.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormOrderNoteTransfer', 'slsOrderNoteCounterfoil', 0),
       ('FormOrderNoteTransfer', 'slsOrderNoteCounterfoil', 1),
       ('FormOrderNoteTransfer', 'slsOrderNoteCounterfoilDetail', 0),
       ('FormOrderNoteTransfer', 'slsOrderNoteCounterfoilDetail', 1), ('FormPriceList', 'invItem', 0),
       ('FormPriceList', 'invItem', 1);

-- What every installation knows: the one price-list type, the order-note
-- types and statuses the documents give meaning to, and the billing types.
INSERT INTO slsPriceListType (pkyPriceListType, fldPriceListTypeName) VALUES (1, 'General');
INSERT INTO slsOrderNoteType (pkyOrderNoteType, fldOrderNoteTypeName)
VALUES (1, 'Pedido Simple'), (2, 'Pedido'), (3, 'Cotización de Contrato');
INSERT INTO slsOrderNoteStatus (pkyOrderNoteStatus, fldOrderNoteStatusName)
VALUES (1, 'Nuevo'), (2, 'Facturado'), (3, 'Vigente'), (4, 'Retirado'), (5, 'Libre'), (6, 'Transferido'), (7, 'Anulado');
INSERT INTO slsBillingType (pkyBillingType, fldBillingTypeName) VALUES (1, 'Computarizada'), (2, 'Manual');
