-- Purchasing: the purchases configuration, the purchase orders with their
-- lines, the purchase requests and the request authorizations with
-- theirs. The forms read these tables by column position (the
-- configuration's answers, the receipt of goods reading an order's whole
-- record): the columns stand in the order the forms rely on.

-- Forms outside the client that the purchase order names (stand-ins of the
-- catalogue): the document types of the expected invoice, of which the
-- purchasing documents offer those marked as purchase options, and the
-- statuses of an order.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchDocumentType', 'Tipos de Documento', 'fldDocumentTypeName', 'fldDocumentTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchDocumentType', 'pkyDocumentType', 'Código', 'Código del tipo de documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchDocumentType', 'fldDocumentTypeName', 'Nombre', 'Nombre del tipo de documento', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('pchDocumentType', 'fldIsPurchaseOption', 'Compras', 'Lo ofrecen los documentos de compra', 'FALSE', 'TINYINT', '', '0', '', 12, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchPurchaseOrderStatus', 'Estados de Orden de Compra', 'fldPurchaseOrderStatusName', 'fldPurchaseOrderStatusName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchPurchaseOrderStatus', 'pkyPurchaseOrderStatus', 'Código', 'Código del estado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchPurchaseOrderStatus', 'fldPurchaseOrderStatusName', 'Nombre', 'Nombre del estado', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

-- The purchasing settings, one record, read by position: 1 and 3 the
-- payable concepts of purchases and imports, 2 and 4 their expense
-- concepts, 5 the goods-in-transit account, 6 the purchase-discount
-- account. The form makes both accounts required.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchPurchasesConfig', 'Configuración de Compras', 'pkyPurchasesConfig', 'pkyPurchasesConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchPurchasesConfig', 'pkyPurchasesConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchPurchasesConfig', 'codPurchaseConcept', 'Concepto CxP por Compras', 'Concepto de cuentas por pagar de las compras', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('pchPurchasesConfig', 'codPurchaseExpensesConcept', 'Concepto de Gasto por Compras', 'Concepto de gasto de las compras', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('pchPurchasesConfig', 'codImportConcept', 'Concepto CxP por Importación', 'Concepto de cuentas por pagar de las importaciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('pchPurchasesConfig', 'codImportExpensesConcept', 'Concepto de Gasto por Importación', 'Concepto de gasto de las importaciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('pchPurchasesConfig', 'codGoodsInTransitAccount', 'Cta. Mercadería en Tránsito', 'Cuenta de las mercaderías en tránsito', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('pchPurchasesConfig', 'codDiscountAccount', 'Cta. Descuentos por Compras', 'Cuenta de los descuentos obtenidos en compras', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

-- Read by position (the receipt of goods reads an order's whole record):
-- 2 the number, shown as the order's label, 3 the status ("1" open, "2"
-- used), 4 the supplier, 5 the delivery address, 6 and 7 the contact
-- phones, 8 the warehouse, 9 the currency, 11 whether the order generated
-- its payable, 18 the document type of the expected invoice, 19 whether
-- its discounts are functional ("1") or promotional ("0").
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('pchPurchaseOrder', 'Órdenes de Compra', 'fldNumber', 'fldNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchPurchaseOrder', 'pkyPurchaseOrder', 'Código', 'Código de la orden de compra', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchPurchaseOrder', 'fldDate', 'Fecha', 'Fecha de la orden', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('pchPurchaseOrder', 'fldNumber', 'Nro. Documento', 'Número del documento', 'FALSE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('pchPurchaseOrder', 'codStatus', 'Estado', 'Estado de la orden', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 2, 'pchPurchaseOrderStatus'),
    ('pchPurchaseOrder', 'codSupplier', 'Proveedor', 'Proveedor', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('pchPurchaseOrder', 'codAddress', 'Dir. Entrega', 'Dirección de entrega', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientAddress'),
    ('pchPurchaseOrder', 'codFixedContactPhone', 'Tel. Contacto 1', 'Teléfono fijo de contacto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientPhone'),
    ('pchPurchaseOrder', 'codMovilContactPhone', 'Tel. Contacto 2', 'Teléfono móvil de contacto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'slsClientPhone'),
    ('pchPurchaseOrder', 'codWarehouse', 'Almacén', 'Almacén que recibe la mercadería', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('pchPurchaseOrder', 'codCurrency', 'Moneda', 'Moneda de la orden', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('pchPurchaseOrder', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('pchPurchaseOrder', 'fldGenAccountPayable', 'Generar CxP', 'La orden generó su cuenta por pagar', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('pchPurchaseOrder', 'fldGrossTotal', 'Total Bruto', 'Total bruto de las líneas', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchPurchaseOrder', 'fldTotalDiscountPercent', 'Desc. Parcial (%)', 'Porcentaje de los descuentos de las líneas', 'TRUE', 'DECIMAL', '9,4', '0', '', 6, ''),
    ('pchPurchaseOrder', 'fldGlobalDiscountPercent', 'Desc. Global (%)', 'Porcentaje de descuento global', 'TRUE', 'DECIMAL', '9,4', '0', '', 6, ''),
    ('pchPurchaseOrder', 'fldNetTotal', 'Total Neto', 'Total neto de la orden', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchPurchaseOrder', 'codAccountEntry', 'Asiento', 'Asiento contable generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('pchPurchaseOrder', 'codAccountPayable', 'Cuenta X Pagar', 'Cuenta por pagar generada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable'),
    ('pchPurchaseOrder', 'codDocumentType', 'Tipo de Documento', 'Tipo de documento de la factura esperada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchDocumentType'),
    ('pchPurchaseOrder', 'fldIsDiscountFunctional', 'Dcto. Funcional', 'Los descuentos son funcionales (1) o promocionales (0)', 'FALSE', 'TINYINT', '', '1', '', 12, ''),
    ('pchPurchaseOrder', 'txtDescription', 'Glosa', 'Glosa de la orden', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

-- The stored columns of a line. The grid shows two more of its own (the
-- item's factory code after the item, the discount amount after the
-- percent), so that it reads 2 the item, 4 the no-charge mark, 5 the
-- quantity, 6 the price, 7 the discount percent, 9 the line total, 10 the
-- purchase storage unit with 11 its coefficient, 12 and 13 the item's
-- weight and volume and 14 a free text. The receipt of goods joins these
-- lines with the orders and the items: no column here may share a name
-- that it names without its table (codItem, fldQuantity, fldPrice and
-- fldDiscount stand only here).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchPurchaseOrderDetail', 'Detalle de Orden de Compra', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchPurchaseOrderDetail', 'pkyPurchaseOrderDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchPurchaseOrderDetail', 'codPurchaseOrder', 'Orden de Compra', 'Orden de compra de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchPurchaseOrder'),
    ('pchPurchaseOrderDetail', 'codItem', 'Item', 'Item', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('pchPurchaseOrderDetail', 'fldIsBonus', 'S/C', 'Sin cargo: la línea no tiene precio', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('pchPurchaseOrderDetail', 'fldQuantity', 'Cantidad', 'Cantidad pedida', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchPurchaseOrderDetail', 'fldPrice', 'Precio', 'Precio unitario', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchPurchaseOrderDetail', 'fldDiscount', 'Dcto (%)', 'Porcentaje de descuento de la línea', 'FALSE', 'DECIMAL', '9,4', '0', '', 6, ''),
    ('pchPurchaseOrderDetail', 'fldTotal', 'Total', 'Importe neto de la línea', 'FALSE', 'DECIMAL', '19,4', '0', '', 6, ''),
    ('pchPurchaseOrderDetail', 'codMaximumStorageUnit', 'Unidad', 'Unidad de compra del item', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invStorageUnit'),
    ('pchPurchaseOrderDetail', 'fldStorageUnitCoefficient', 'Coef.', 'Unidades mínimas de la unidad de compra', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 4, ''),
    ('pchPurchaseOrderDetail', 'fldWeight', 'Peso', 'Peso del item', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchPurchaseOrderDetail', 'fldVolume', 'Volumen', 'Volumen del item', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchPurchaseOrderDetail', 'fldObservation', 'Observación', 'Observación de la línea', 'TRUE', 'VARCHAR', '200', '''''', 'SPACE', 3, '');

-- A request authorization gathers the lines of pending purchase requests
-- and fixes per line the quantity to buy, the supplier and the price;
-- "Autorizada ?" accepts it for the purchase orders. Its header holds no
-- column named like one of its lines (the purchase order's lines join both
-- and name fldUsed, codItem, codSeller and fldPrice without their table).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('pchRequestAuthorization', 'Autorizaciones de Pedidos', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchRequestAuthorization', 'pkyRequestAuthorization', 'Código', 'Código de la autorización', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchRequestAuthorization', 'fldDocumentNumber', 'Nro. Documento', 'Número del documento', 'FALSE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('pchRequestAuthorization', 'fldDate', 'Fecha', 'Fecha de la autorización', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('pchRequestAuthorization', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('pchRequestAuthorization', 'fldAccepted', 'Autorizada', 'La autorización fue aceptada para las órdenes de compra', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('pchRequestAuthorization', 'txtDescription', 'Glosa', 'Glosa de la autorización', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- A purchase request (material request): an employee asks for items for a
-- warehouse. The authorization that takes its lines marks it used and
-- points at itself; annulling that authorization releases it.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('pchPurchaseRequest', 'Pedidos de Materiales', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchPurchaseRequest', 'pkyPurchaseRequest', 'Código', 'Código del pedido', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchPurchaseRequest', 'fldDocumentNumber', 'Nro. Documento', 'Número del documento', 'FALSE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('pchPurchaseRequest', 'fldDate', 'Fecha', 'Fecha del pedido', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('pchPurchaseRequest', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('pchPurchaseRequest', 'codWarehouse', 'Almacén', 'Almacén para el que se piden los items', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('pchPurchaseRequest', 'codEmployee', 'Empleado', 'Empleado que pide los items', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('pchPurchaseRequest', 'fldUsed', 'Usada', 'Una autorización de pedidos tomó el pedido', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('pchPurchaseRequest', 'codRequestAuthorization', 'Autorización', 'Autorización de pedidos que tomó el pedido', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchRequestAuthorization'),
    ('pchPurchaseRequest', 'txtDescription', 'Glosa', 'Glosa del pedido', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- The items of a request. The authorization reads them joined with the
-- requests, the warehouses and the items: the item, the quantity and the
-- request stand only here under their names. A line's description may
-- hold any character (it travels in Base64); a new line waits for its
-- quantity to be typed.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchPurchaseRequestDetail', 'Detalle de Pedido de Materiales', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchPurchaseRequestDetail', 'pkyPurchaseRequestDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchPurchaseRequestDetail', 'codPurchaseRequest', 'Pedido', 'Pedido de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchPurchaseRequest'),
    ('pchPurchaseRequestDetail', 'codItem', 'Item', 'Item pedido', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('pchPurchaseRequestDetail', 'txtDescription', 'Descripción', 'Para qué se pide el item', 'TRUE', 'TEXT', '500', '''''', '', 5, ''),
    ('pchPurchaseRequestDetail', 'fldQuantity', 'Cantidad', 'Cantidad pedida', 'FALSE', 'BIGINT', 'UNSIGNED', 'NULL', '', 4, '');

-- The lines of an authorization, one per request line taken: 2 the item,
-- 3 the request's reference (document number, warehouse and description,
-- in Base64 as the description), 4 the quantity requested, 5 the quantity
-- given from the warehouse, 6 the quantity to buy, 7 the unit price, 8 the
-- line's cost, 9 the supplier, 10 whether a purchase order used the line
-- and 11 that order, both written by the order's save.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchRequestAuthorizationDetail', 'Detalle de Autorización de Pedidos', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchRequestAuthorizationDetail', 'pkyRequestAuthorizationDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchRequestAuthorizationDetail', 'codRequestAuthorization', 'Autorización', 'Autorización de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchRequestAuthorization'),
    ('pchRequestAuthorizationDetail', 'codItem', 'Item', 'Item pedido', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('pchRequestAuthorizationDetail', 'txtReference', 'Pedido', 'Documento, almacén y descripción del pedido', 'TRUE', 'TEXT', '700', '''''', '', 5, ''),
    ('pchRequestAuthorizationDetail', 'fldRequestedQuantity', 'Cant. Solicitada', 'Cantidad pedida', 'FALSE', 'BIGINT', 'UNSIGNED', '0', '', 4, ''),
    ('pchRequestAuthorizationDetail', 'fldStockQuantity', 'Cant. de Almacén', 'Cantidad que se entrega del almacén, sin comprarla', 'FALSE', 'BIGINT', 'UNSIGNED', '0', '', 4, ''),
    ('pchRequestAuthorizationDetail', 'fldBuyingQuantity', 'Cant. a Comprar', 'Cantidad que se compra', 'FALSE', 'BIGINT', 'UNSIGNED', '0', '', 4, ''),
    ('pchRequestAuthorizationDetail', 'fldPrice', 'Precio', 'Precio unitario', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchRequestAuthorizationDetail', 'fldCost', 'Costo', 'Cantidad a comprar por precio', 'FALSE', 'DECIMAL', '19,4', '0', '', 6, ''),
    ('pchRequestAuthorizationDetail', 'codSeller', 'Proveedor', 'Proveedor al que se compra', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('pchRequestAuthorizationDetail', 'fldUsed', 'Usada', 'Una orden de compra tomó la línea', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('pchRequestAuthorizationDetail', 'codPurchaseOrder', 'Orden', 'Orden de compra que tomó la línea', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchPurchaseOrder');

-- A receipt of goods: a supplier's delivery against a purchase order, into
-- a warehouse. Read by position like the order (the lines and the
-- documents it generates read its record): 1 the supplier's document
-- number, 2 the date, 3 the order, 4 the exchange rate, 5 the supplier, 6
-- the document type, 7 the currency, 8 the early payment, 9 the warehouse,
-- 10 the retentions, 11 and 12 the gross and net totals, 14 to 17 the
-- entry, item movement, payable and petty-cash movement it generated.
-- Users of type 3 keep receipts only of the warehouses they may use: the
-- client offers no other, and this keeps it whatever a client sends.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldRowFilter, fldDateColumn)
VALUES ('pchReceiptOfGoods', 'Recepciones de Mercadería', 'fldNumber', 'fldNumber',
        'dolvan_user_type() < 3 OR codWarehouse IN (SELECT pkyWarehouse FROM invWarehouse WHERE fldControlOwner = 0)
         OR codWarehouse IN (SELECT codWarehouse FROM invUserWarehouse WHERE codUser = dolvan_user())', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchReceiptOfGoods', 'pkyReceiptOfGoods', 'Código', 'Código de la recepción', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchReceiptOfGoods', 'fldNumber', 'Nro. Documento', 'Número del documento del proveedor', 'FALSE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('pchReceiptOfGoods', 'fldDate', 'Fecha', 'Fecha de la recepción', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('pchReceiptOfGoods', 'codPurchaseOrder', 'Orden de Compra', 'Orden de compra recibida', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchPurchaseOrder'),
    ('pchReceiptOfGoods', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('pchReceiptOfGoods', 'codSupplier', 'Proveedor', 'Proveedor', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('pchReceiptOfGoods', 'codDocumentType', 'Tipo de Documento', 'Tipo del documento del proveedor', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchDocumentType'),
    ('pchReceiptOfGoods', 'codCurrency', 'Moneda', 'Moneda de la recepción', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('pchReceiptOfGoods', 'codEarlyPayment', 'Anticipo', 'Anticipo descontado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'colEarlyPayment'),
    ('pchReceiptOfGoods', 'codWarehouse', 'Almacén', 'Almacén que recibe', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invWarehouse'),
    ('pchReceiptOfGoods', 'fldRetentions', 'Retenciones', 'Total de las retenciones', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchReceiptOfGoods', 'fldGrossTotal', 'Total Bruto', 'Total bruto', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchReceiptOfGoods', 'fldNetTotal', 'Total Neto', 'Total neto', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchReceiptOfGoods', 'txtDescription', 'Glosa', 'Glosa de la recepción', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('pchReceiptOfGoods', 'codAccountEntry', 'Asiento', 'Asiento contable generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('pchReceiptOfGoods', 'codItemMovement', 'Mov. Mercadería', 'Movimiento de mercadería generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItemMovement'),
    ('pchReceiptOfGoods', 'codAccountPayable', 'Cuenta X Pagar', 'Cuenta por pagar generada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable'),
    ('pchReceiptOfGoods', 'codPettyCashMovement', 'Mov. Caja', 'Movimiento de caja chica generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement');

-- The lines of a receipt. The grid shows one more of its own after the
-- item (its factory code), so that it reads 2 the item, 4 the quantity in
-- minimum storage units, 5 the unit cost, 6 the share of the extra costs,
-- 7 the line amount, 8 its tax, 9 its total cost, 10 and 11 the purchase
-- and minimum storage units and 12 their coefficient.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchReceiptOfGoodsDetail', 'Detalle de Recepción de Mercadería', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchReceiptOfGoodsDetail', 'pkyReceiptOfGoodsDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchReceiptOfGoodsDetail', 'codReceiptOfGoods', 'Recepción', 'Recepción de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchReceiptOfGoods'),
    ('pchReceiptOfGoodsDetail', 'codItem', 'Item', 'Item', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('pchReceiptOfGoodsDetail', 'fldQuantity', 'Cantidad', 'Cantidad en unidades mínimas', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchReceiptOfGoodsDetail', 'fldUnitCost', 'Costo Unit.', 'Costo por unidad mínima', 'FALSE', 'DECIMAL', '19,6', '0', '', 6, ''),
    ('pchReceiptOfGoodsDetail', 'fldExtraCost', 'Costo Extra', 'Parte de los gastos de planilla', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchReceiptOfGoodsDetail', 'fldAmount', 'Importe', 'Importe de la línea', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchReceiptOfGoodsDetail', 'fldTax', 'Impuesto', 'Impuesto de la línea', 'TRUE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchReceiptOfGoodsDetail', 'fldTotalCost', 'Costo Total', 'Costo total de la línea', 'FALSE', 'DECIMAL', '17,4', '0', '', 6, ''),
    ('pchReceiptOfGoodsDetail', 'codPurchaseStorageUnit', 'U. Compra', 'Unidad de compra del item', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invStorageUnit'),
    ('pchReceiptOfGoodsDetail', 'codStorageUnit', 'U. Mínima', 'Unidad mínima del item', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invStorageUnit'),
    ('pchReceiptOfGoodsDetail', 'fldCoefficient', 'Coef.', 'Unidades mínimas de la unidad de compra', 'TRUE', 'INTEGER', 'UNSIGNED', '1', '', 4, '');

-- The customs documents of imports (FormImportDocument), opened pre-filled
-- by the payable whose expense line they document; the payable hands the
-- values over by position: 14 the purchase invoice type, 15 the generating
-- form (a document no form generated names none) and 16 its record.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('pchImportDocument', 'Pólizas de Importación', 'fldNumber', 'fldName', 'fldPeriod');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchImportDocument', 'pkyImportDocument', 'Código', 'Código de la póliza', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchImportDocument', 'fldNumber', 'Número', 'Número de la póliza', 'FALSE', 'VARCHAR', '30', '''''', 'SPACE', 3, ''),
    ('pchImportDocument', 'fldPeriod', 'Periodo', 'Periodo de la póliza', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('pchImportDocument', 'codSupplier', 'Proveedor', 'Proveedor de la importación', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('pchImportDocument', 'fldPaymentDate', 'Fecha de Pago', 'Fecha de pago de la póliza', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('pchImportDocument', 'fldImportTax', 'Imp. Importación', 'Impuesto a la importación', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('pchImportDocument', 'fldGAC', 'GAC', 'Gravamen arancelario consolidado', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('pchImportDocument', 'fldOtherExpenses', 'Otros Gastos', 'Otros gastos de la importación', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('pchImportDocument', 'fldDeductibleVAT', 'Deducible IVA', 'Importe deducible del IVA', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('pchImportDocument', 'fldTotalVAT', 'Total IVA', 'IVA de la importación', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('pchImportDocument', 'fldTotal', 'Total', 'Valor de importación, GAC y otros gastos', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('pchImportDocument', 'fldImportValue', 'Valor Importación', 'Valor de la importación', 'FALSE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('pchImportDocument', 'fldName', 'Nombre', 'Nombre o razón social del proveedor', 'TRUE', 'VARCHAR', '120', '''''', '', 3, ''),
    ('pchImportDocument', 'fldNIT', 'NIT', 'Número de identificación tributaria del proveedor', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('pchImportDocument', 'codType', 'Tipo', 'Tipo de factura de compra', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsPurchaseInvoiceType'),
    ('pchImportDocument', 'fldParentComponent', 'Componente', 'Formulario que generó la póliza', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('pchImportDocument', 'cosComponentKey', 'Generado Por', 'Registro que generó la póliza', 'TRUE', 'VARCHAR', '100', '''''', '', 3, ''),
    ('pchImportDocument', 'txtDescription', 'Glosa', 'Glosa de la póliza', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- The purchase expense sheets (FormPayrollExpenses): the entry at 12 (an
-- annulment reverses it), the used mark at 13; the retentions of its lines
-- are totalled at the end.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('pchPayrollExpenses', 'Planillas de Gastos', 'fldNumber', 'fldNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchPayrollExpenses', 'pkyPayrollExpenses', 'Código', 'Código de la planilla', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchPayrollExpenses', 'fldDate', 'Fecha', 'Fecha de la planilla', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('pchPayrollExpenses', 'fldPayDate', 'Fecha de Pago', 'Fecha en que se paga', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('pchPayrollExpenses', 'fldNumber', 'Número', 'Número de la planilla', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('pchPayrollExpenses', 'codSupplier', 'Proveedor', 'Proveedor', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('pchPayrollExpenses', 'codPurchaseOrder', 'Orden de Compra', 'Orden de compra', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('pchPayrollExpenses', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('pchPayrollExpenses', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('pchPayrollExpenses', 'fldTotal', 'Total', 'Total de la planilla', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('pchPayrollExpenses', 'codAccountPayable', 'Cuenta por Pagar', 'Cuenta por pagar de la planilla', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable'),
    ('pchPayrollExpenses', 'codPettyCashMovement', 'Mov. Caja', 'Movimiento de caja', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'ptcPettyCashMovement'),
    ('pchPayrollExpenses', 'codPendingTaxAccountEntry', 'Asiento IVA', 'Asiento del IVA pendiente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('pchPayrollExpenses', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('pchPayrollExpenses', 'fldUsed', 'Usada', 'Usada en un movimiento', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('pchPayrollExpenses', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('pchPayrollExpenses', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('pchPayrollExpenses', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, ''),
    ('pchPayrollExpenses', 'fldRetentions', 'Retenciones', 'Total de las retenciones', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

-- Their expense lines (FormPayrollExpensesDetail), in the grid's order: the
-- amount at 4, the deduction at 5, the net at 6, the ledger record of an
-- invoice line at 7 and its net as the ledger recorded it at 8.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchPayrollExpensesDetail', 'Detalle de Planillas de Gastos', 'fldNetAmount', 'fldNetAmount');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('pchPayrollExpensesDetail', 'pkyPayrollExpensesDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('pchPayrollExpensesDetail', 'codPayrollExpenses', 'Planilla', 'Planilla de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchPayrollExpenses'),
    ('pchPayrollExpensesDetail', 'codPurchaseConcept', 'Concepto', 'Concepto de compra del gasto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, 'pchPurchaseConcept'),
    ('pchPayrollExpensesDetail', 'codDocumentType', 'Tipo de Documento', 'Factura (1), factura a registrar después (2) o con retenciones (3)', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, 'pchDocumentType'),
    ('pchPayrollExpensesDetail', 'fldRealTotal', 'Importe', 'Importe del gasto', 'FALSE', 'DECIMAL', '14,2', 'NULL', '', 6, ''),
    ('pchPayrollExpensesDetail', 'fldDeduction', 'Deducción', 'Deducción del importe', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('pchPayrollExpensesDetail', 'fldNetAmount', 'Neto', 'Importe menos la deducción', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, ''),
    ('pchPayrollExpensesDetail', 'codInvoice', 'Factura', 'Registro del libro de compras de la línea', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'txsPurchasesLedger'),
    ('pchPayrollExpensesDetail', 'fldLedgerNetAmount', 'Neto Libro', 'Neto de la factura en la moneda de la planilla', 'TRUE', 'DECIMAL', '14,2', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormDocumentType', 'ModulePurchases', 5, 'pchDocumentType', ''),
    ('FormPurchaseOrderStatus', 'ModulePurchases', 5, 'pchPurchaseOrderStatus', ''),
    ('FormPurchasesConfig', 'ModulePurchases', 0, 'pchPurchasesConfig', ''),
    ('FormPurchaseOrder', 'ModulePurchases', 3, 'pchPurchaseOrder', ''),
    ('FormPurchaseOrderDetail', 'ModulePurchases', 6, 'pchPurchaseOrderDetail', 'FormPurchaseOrder'),
    ('FormPurchaseRequest', 'ModulePurchases', 3, 'pchPurchaseRequest', ''),
    ('FormPurchaseRequestDetail', 'ModulePurchases', 6, 'pchPurchaseRequestDetail', 'FormPurchaseRequest'),
    ('FormRequestAuthorization', 'ModulePurchases', 3, 'pchRequestAuthorization', ''),
    ('FormRequestAuthorizationDetail', 'ModulePurchases', 6, 'pchRequestAuthorizationDetail', 'FormRequestAuthorization'),
    ('FormReceiptOfGoods', 'ModulePurchases', 3, 'pchReceiptOfGoods', ''),
    ('FormReceiptOfGoodsDetail', 'ModulePurchases', 6, 'pchReceiptOfGoodsDetail', 'FormReceiptOfGoods'),
    ('FormImportDocument', 'ModulePurchases', 3, 'pchImportDocument', ''),
    ('FormPayrollExpenses', 'ModulePurchases', 3, 'pchPayrollExpenses', ''),
    ('FormPayrollExpensesDetail', 'ModulePurchases', 6, 'pchPayrollExpensesDetail', 'FormPayrollExpenses');

-- A purchase order reads the authorized requests it takes, the expense
-- sheets and invoices on it, its items, warehouse, supplier and the
-- supplier's catalogue, and its save generates its advance payable with its
-- entry and invoice, and the mark on the request lines it took.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormPurchaseOrder', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'payable', 'purchase invoice')
UNION ALL
SELECT 'FormPurchaseOrder', column1, column2
FROM (VALUES ('pchRequestAuthorizationDetail', 0), ('pchRequestAuthorizationDetail', 1),
             ('pchRequestAuthorization', 0), ('pchPayrollExpenses', 0), ('txsPurchasesLedger', 0),
             ('invItem', 0), ('invWarehouse', 0), ('agnCompany', 0), ('agnSupplierCatalog', 0));

-- A request authorization reads the purchase requests it authorizes with
-- their items and warehouses, and its save marks them taken.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormRequestAuthorization', column1, column2
FROM (VALUES ('pchPurchaseRequest', 0), ('pchPurchaseRequest', 1), ('pchPurchaseRequestDetail', 0),
             ('invItem', 0), ('invWarehouse', 0), ('agnCompany', 0));

-- A receipt of goods reads its purchase order and lines, the expense sheets
-- it spreads with the transit account's debit in their entries, its items
-- with their units, its warehouse, the retention types and the box it pays
-- from with its balance, and its save generates its entry, the stock
-- movement, the payable with its invoice and retentions, a cash receipt's
-- payment and petty-cash movement, and the order's status.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormReceiptOfGoods', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'stock movement', 'payable', 'payment', 'petty-cash movement',
                    'purchase invoice')
UNION ALL
SELECT 'FormReceiptOfGoods', column1, column2
FROM (VALUES ('pchPurchaseOrder', 0), ('pchPurchaseOrder', 1), ('txsRetentionDetail', 0),
             ('txsRetentionDetail', 1), ('pchPurchaseOrderDetail', 0), ('pchPayrollExpenses', 0),
             ('pchPayrollExpensesDetail', 0), ('pchPurchaseConcept', 0), ('invItem', 0),
             ('invStorageUnit', 0), ('invWarehouse', 0), ('txsRetentionType', 0), ('ptcPettyCash', 0),
             ('ptcPettyCashDetail', 0), ('payAccountsPayableConcept', 0), ('colEarlyPayment', 0),
             ('actAccountEntryDetail', 0));

-- An expense sheet reads the order it belongs to, its suppliers, its box
-- with its balance and its concepts' accounts, and its save generates its
-- entry with its lines' shares, its payables and invoices, and the petty-
-- cash movement that pays its cash lines.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormPayrollExpenses', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'payable', 'petty-cash movement', 'purchase invoice')
UNION ALL
SELECT 'FormPayrollExpenses', column1, column2
FROM (VALUES ('pchPurchaseOrder', 0), ('agnCompany', 0), ('ptcPettyCash', 0), ('ptcPettyCashDetail', 0),
             ('payAccountsPayableConcept', 0));

-- What every installation knows: the document types the purchasing
-- documents and the payables' lines give meaning to ("1" an invoice with
-- its VAT credit, "2" an invoice whose VAT stays pending, a later document,
-- "3" a document with retentions; for the payables' lines also "4" an
-- import document, "5" an air ticket, "6" no document and "7" one invoice
-- for several lines, none of them a purchase option) and the statuses of
-- an order.
INSERT INTO pchDocumentType (pkyDocumentType, fldDocumentTypeName, fldIsPurchaseOption)
VALUES (1, 'Factura', 1), (2, 'Factura con IVA pendiente', 1), (3, 'Recibo con retenciones', 1),
       (4, 'Póliza de importación', 0), (5, 'Boleto aéreo', 0), (6, 'Sin documento', 0),
       (7, 'Factura común', 0);
INSERT INTO pchPurchaseOrderStatus (pkyPurchaseOrderStatus, fldPurchaseOrderStatusName)
VALUES (1, 'Abierta'), (2, 'Usada');

-- Indexes: what forms order and look records up by (names, numbers, dates,
-- a document's lines by its key), so that no read sorts or scans the table.
CREATE INDEX pchPurchaseOrderNumber ON pchPurchaseOrder (fldNumber);
CREATE INDEX pchPurchaseOrderDate ON pchPurchaseOrder (fldDate);
CREATE INDEX pchPurchaseOrderDetailOrder ON pchPurchaseOrderDetail (codPurchaseOrder);
CREATE INDEX pchReceiptOfGoodsNumber ON pchReceiptOfGoods (fldNumber);
CREATE INDEX pchReceiptOfGoodsDate ON pchReceiptOfGoods (fldDate);
CREATE INDEX pchReceiptOfGoodsDetailReceipt ON pchReceiptOfGoodsDetail (codReceiptOfGoods);

-- Guards: what a save consumes, enforced here whatever the client read

-- An order is received once: a receipt takes an order still open and in
-- force, and the order's used mark is set once.
CREATE TRIGGER guard_pchReceiptOfGoods_openOrder BEFORE INSERT ON pchReceiptOfGoods
WHEN NEW.codPurchaseOrder IS NOT NULL AND EXISTS (
    SELECT 1 FROM pchPurchaseOrder WHERE pkyPurchaseOrder = NEW.codPurchaseOrder AND (codStatus <> 1 OR sysEnabled = 0))
BEGIN SELECT RAISE(ABORT, 'la orden de compra ya fue recibida o anulada: vuelva a cargarla y elija otra'); END;
CREATE TRIGGER guard_pchPurchaseOrder_receivedOnce BEFORE UPDATE OF codStatus ON pchPurchaseOrder
WHEN OLD.codStatus <> 1 AND NEW.codStatus <> 1
BEGIN SELECT RAISE(ABORT, 'la orden de compra ya fue recibida: vuelva a cargarla y elija otra'); END;
-- A received order opens again only with the annulment of its receipt, never
-- from a window that read it open.
CREATE TRIGGER guard_pchPurchaseOrder_reopened BEFORE UPDATE OF codStatus ON pchPurchaseOrder
WHEN OLD.codStatus <> 1 AND NEW.codStatus = 1 AND EXISTS (
    SELECT 1 FROM pchReceiptOfGoods WHERE codPurchaseOrder = OLD.pkyPurchaseOrder AND sysEnabled <> 0)
BEGIN SELECT RAISE(ABORT, 'la orden de compra ya fue recibida: vuelva a cargarla'); END;
-- A received order, or one an expense sheet in force names, is not annulled.
CREATE TRIGGER guard_pchPurchaseOrder_annulReceived BEFORE UPDATE OF sysEnabled ON pchPurchaseOrder
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0 AND OLD.codStatus <> 1
BEGIN SELECT RAISE(ABORT, 'la orden de compra ya fue recibida: anule primero la recepción'); END;
CREATE TRIGGER guard_pchPurchaseOrder_annulWithSheets BEFORE UPDATE OF sysEnabled ON pchPurchaseOrder
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0 AND EXISTS (
    SELECT 1 FROM pchPayrollExpenses WHERE codPurchaseOrder = OLD.pkyPurchaseOrder AND sysEnabled <> 0)
BEGIN SELECT RAISE(ABORT, 'la orden de compra tiene planillas de gastos: anule primero las planillas'); END;

-- An expense sheet is made for an order still open and in force, and is
-- not annulled once its order was received.
CREATE TRIGGER guard_pchPayrollExpenses_openOrder BEFORE INSERT ON pchPayrollExpenses
WHEN NEW.codPurchaseOrder IS NOT NULL AND EXISTS (
    SELECT 1 FROM pchPurchaseOrder WHERE pkyPurchaseOrder = NEW.codPurchaseOrder AND (codStatus <> 1 OR sysEnabled = 0))
BEGIN SELECT RAISE(ABORT, 'la orden de compra de la planilla ya fue recibida o anulada: vuelva a cargarla y elija otra'); END;
CREATE TRIGGER guard_pchPayrollExpenses_annulReceived BEFORE UPDATE OF sysEnabled ON pchPayrollExpenses
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0 AND EXISTS (
    SELECT 1 FROM pchPurchaseOrder WHERE pkyPurchaseOrder = OLD.codPurchaseOrder AND codStatus <> 1 AND sysEnabled <> 0)
BEGIN SELECT RAISE(ABORT, 'la orden de compra de la planilla ya fue recibida: anule primero la recepción'); END;
-- A transfer apportions a sheet once, and never an annulled one.
CREATE TRIGGER guard_pchPayrollExpenses_apportionedOnce BEFORE UPDATE OF fldUsed ON pchPayrollExpenses
WHEN NEW.fldUsed <> 0 AND (OLD.fldUsed <> 0 OR OLD.sysEnabled = 0)
BEGIN SELECT RAISE(ABORT, 'la planilla de gastos ya fue prorrateada en otro traspaso o fue anulada: vuelva a cargarla'); END;
-- The invoices a sheet registers later are registered once.
CREATE TRIGGER guard_pchPayrollExpensesDetail_registeredOnce BEFORE UPDATE OF codInvoice ON pchPayrollExpensesDetail
WHEN OLD.codDocumentType <> 2 AND OLD.codInvoice IS NOT NULL AND NEW.codInvoice IS NOT NULL
     AND NEW.codInvoice <> OLD.codInvoice
BEGIN SELECT RAISE(ABORT, 'las facturas de la planilla ya fueron registradas: vuelva a cargar la planilla'); END;

-- A request is taken by one authorization, never once annulled; it is
-- released only by the annulment of the authorization that took it, and
-- is not annulled while taken.
CREATE TRIGGER guard_pchPurchaseRequest_usedOnce BEFORE UPDATE OF fldUsed ON pchPurchaseRequest
WHEN OLD.fldUsed <> 0 AND NEW.fldUsed <> 0 AND NEW.codRequestAuthorization IS NOT OLD.codRequestAuthorization
BEGIN SELECT RAISE(ABORT, 'el pedido de materiales ya fue tomado por otra autorización: vuelva a cargar los pedidos'); END;
CREATE TRIGGER guard_pchPurchaseRequest_annulledNotTaken BEFORE UPDATE OF fldUsed ON pchPurchaseRequest
WHEN OLD.fldUsed = 0 AND NEW.fldUsed <> 0 AND OLD.sysEnabled = 0
BEGIN SELECT RAISE(ABORT, 'el pedido de materiales fue anulado: vuelva a cargar los pedidos'); END;
CREATE TRIGGER guard_pchPurchaseRequest_releasedByAnnulment BEFORE UPDATE OF fldUsed ON pchPurchaseRequest
WHEN OLD.fldUsed <> 0 AND NEW.fldUsed = 0 AND EXISTS (
    SELECT 1 FROM pchRequestAuthorization WHERE pkyRequestAuthorization = OLD.codRequestAuthorization AND sysEnabled <> 0)
BEGIN SELECT RAISE(ABORT, 'el pedido de materiales ya fue tomado por una autorización: vuelva a cargarlo'); END;
CREATE TRIGGER guard_pchPurchaseRequest_annulUsed BEFORE UPDATE OF sysEnabled ON pchPurchaseRequest
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0 AND OLD.fldUsed <> 0
BEGIN SELECT RAISE(ABORT, 'el pedido de materiales ya fue tomado por una autorización: anule primero la autorización'); END;

-- An authorization's line is taken by one purchase order, never once
-- annulled; it is released only by the annulment of that order. An
-- authorization whose lines an order took is neither annulled nor taken
-- back from accepted.
CREATE TRIGGER guard_pchRequestAuthorizationDetail_usedOnce BEFORE UPDATE OF fldUsed ON pchRequestAuthorizationDetail
WHEN OLD.fldUsed <> 0 AND NEW.fldUsed <> 0 AND NEW.codPurchaseOrder IS NOT OLD.codPurchaseOrder
BEGIN SELECT RAISE(ABORT, 'la línea de la autorización ya fue tomada por otra orden de compra: vuelva a cargar los requerimientos'); END;
CREATE TRIGGER guard_pchRequestAuthorizationDetail_annulledNotTaken BEFORE UPDATE OF fldUsed ON pchRequestAuthorizationDetail
WHEN OLD.fldUsed = 0 AND NEW.fldUsed <> 0 AND (OLD.sysEnabled = 0 OR EXISTS (
    SELECT 1 FROM pchRequestAuthorization WHERE pkyRequestAuthorization = OLD.codRequestAuthorization AND sysEnabled = 0))
BEGIN SELECT RAISE(ABORT, 'la autorización de la línea fue anulada: vuelva a cargar los requerimientos'); END;
CREATE TRIGGER guard_pchRequestAuthorizationDetail_releasedByAnnulment BEFORE UPDATE OF fldUsed ON pchRequestAuthorizationDetail
WHEN OLD.fldUsed <> 0 AND NEW.fldUsed = 0 AND EXISTS (
    SELECT 1 FROM pchPurchaseOrder WHERE pkyPurchaseOrder = OLD.codPurchaseOrder AND sysEnabled <> 0)
BEGIN SELECT RAISE(ABORT, 'la línea de la autorización ya fue tomada por una orden de compra: vuelva a cargarla'); END;
CREATE TRIGGER guard_pchRequestAuthorization_annulUsed BEFORE UPDATE OF sysEnabled ON pchRequestAuthorization
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0 AND EXISTS (
    SELECT 1 FROM pchRequestAuthorizationDetail WHERE codRequestAuthorization = OLD.pkyRequestAuthorization AND fldUsed <> 0)
BEGIN SELECT RAISE(ABORT, 'la autorización ya fue usada por una orden de compra: anule primero la orden'); END;
CREATE TRIGGER guard_pchRequestAuthorization_acceptedStays BEFORE UPDATE OF fldAccepted ON pchRequestAuthorization
WHEN OLD.fldAccepted <> 0 AND NEW.fldAccepted = 0 AND EXISTS (
    SELECT 1 FROM pchRequestAuthorizationDetail WHERE codRequestAuthorization = OLD.pkyRequestAuthorization AND fldUsed <> 0)
BEGIN SELECT RAISE(ABORT, 'la autorización ya fue usada por una orden de compra: vuelva a cargarla'); END;
