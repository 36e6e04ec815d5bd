-- Purchasing: the purchases configuration and the purchase orders with
-- their lines. The forms read these tables by column position (the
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
    ('pchPurchasesConfig', 'codPurchaseExpensesConcept', 'Concepto de Gasto por Compras', 'Concepto de gasto de las compras', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept'),
    ('pchPurchasesConfig', 'codImportConcept', 'Concepto CxP por Importación', 'Concepto de cuentas por pagar de las importaciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('pchPurchasesConfig', 'codImportExpensesConcept', 'Concepto de Gasto por Importación', 'Concepto de gasto de las importaciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'stnExpensesConcept'),
    ('pchPurchasesConfig', 'codGoodsInTransitAccount', 'Cta. Mercadería en Tránsito', 'Cuenta de las mercaderías en tránsito', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('pchPurchasesConfig', 'codDiscountAccount', 'Cta. Descuentos por Compras', 'Cuenta de los descuentos obtenidos en compras', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount');

-- Read by position (the receipt of goods reads an order's whole record):
-- 2 the number, shown as the order's label, 3 the status ("1" open, "2"
-- used), 4 the supplier, 5 the delivery address, 6 and 7 the contact
-- phones, 8 the warehouse, 9 the currency, 11 whether the order generated
-- its payable, 18 the document type of the expected invoice, 19 whether
-- its discounts are functional ("1") or promotional ("0").
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('pchPurchaseOrder', 'Órdenes de Compra', 'fldNumber', 'fldNumber');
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
    ('pchPurchaseOrder', 'codAccountEntry', 'Asiento', 'Asiento contable generado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
    ('pchPurchaseOrder', 'codAccountPayable', 'Cuenta X Pagar', 'Cuenta por pagar generada', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, ''),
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

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormDocumentType', 'ModulePurchases', 5, 'pchDocumentType', ''),
    ('FormPurchaseOrderStatus', 'ModulePurchases', 5, 'pchPurchaseOrderStatus', ''),
    ('FormPurchasesConfig', 'ModulePurchases', 0, 'pchPurchasesConfig', ''),
    ('FormPurchaseOrder', 'ModulePurchases', 3, 'pchPurchaseOrder', ''),
    ('FormPurchaseOrderDetail', 'ModulePurchases', 6, 'pchPurchaseOrderDetail', 'FormPurchaseOrder');

-- What every installation knows: the document types the purchasing
-- documents give meaning to ("1" an invoice with its VAT credit, "2" an
-- invoice whose VAT stays pending, "3" a document with retentions; the
-- sales note is no purchase option) and the statuses of an order.
INSERT INTO pchDocumentType (pkyDocumentType, fldDocumentTypeName, fldIsPurchaseOption)
VALUES (1, 'Factura', 1), (2, 'Factura con IVA pendiente', 1), (3, 'Recibo con retenciones', 1),
       (4, 'Nota de venta', 0);
INSERT INTO pchPurchaseOrderStatus (pkyPurchaseOrderStatus, fldPurchaseOrderStatusName)
VALUES (1, 'Abierta'), (2, 'Usada');
