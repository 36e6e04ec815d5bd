-- Demo records of purchasing: the purchases configuration (the concepts of
-- purchases and imports, the goods-in-transit and purchase-discount
-- accounts), the delivery address and phones of the supplier Importadora
-- Andina with its catalogue prices, and one open purchase order of two
-- lines from it.

INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (2, 'Compras de mercadería', 2101), (3, 'Importaciones', 2101);

INSERT INTO pchPurchasesConfig (pkyPurchasesConfig, codPurchaseConcept, codPurchaseExpensesConcept, codImportConcept,
    codImportExpensesConcept, codGoodsInTransitAccount, codDiscountAccount)
VALUES (1, 2, 9, 3, 10, 1106, 4102);

INSERT INTO slsClientAddress (pkyClientAddress, codCompany, fldClientAddressText)
VALUES (41, 4, 'Av. Blanco Galindo km 5'), (42, 4, 'Parque Industrial, manzana 3');
INSERT INTO slsClientPhone (pkyClientPhone, codCompany, fldClientPhoneNumber)
VALUES (41, 4, '4-4401122'), (42, 4, '70712345');

-- 10 boxes of cola at 60 with 5 % off (30) and 24 of water at 25: gross
-- 1200, line discounts 30 (2.5 %), net 1170.
INSERT INTO pchPurchaseOrder (pkyPurchaseOrder, fldDate, fldNumber, codStatus, codSupplier, codAddress,
    codFixedContactPhone, codMovilContactPhone, codWarehouse, codCurrency, codExchangeRate, fldGenAccountPayable,
    fldGrossTotal, fldTotalDiscountPercent, fldGlobalDiscountPercent, fldNetTotal, codDocumentType,
    fldIsDiscountFunctional, txtDescription)
VALUES (1, '2021-01-05', 'OC-001', 1, 4, 41, 41, 42, 1, 1, 1, 0, 1200, 2.5, 0, 1170, NULL, 1,
        'Reposición del almacén central');
INSERT INTO pchPurchaseOrderDetail (pkyPurchaseOrderDetail, codPurchaseOrder, codItem, fldIsBonus, fldQuantity,
    fldPrice, fldDiscount, fldTotal, codMaximumStorageUnit, fldStorageUnitCoefficient, fldWeight, fldVolume,
    fldObservation)
VALUES (1, 1, 101, 0, 10, 60, 5, 570, 1, 6, 2, 2, ''),
       (2, 1, 102, 0, 24, 25, 0, 600, 1, 12, 0.6, 0.6, 'Entrega en dos partes');

-- Two material requests of this month wait for an authorization: Ana
-- Quispe asks for cola and water for the central warehouse, Luis Pérez for
-- more cola and rice for Santa Cruz. An authorization made in the client
-- takes their four lines.
INSERT INTO pchPurchaseRequest (pkyPurchaseRequest, fldDocumentNumber, fldDate, codExchangeRate, codWarehouse,
    codEmployee, fldUsed, codRequestAuthorization, txtDescription)
VALUES (1, 'PM-001', date('now', 'start of month'), 1, 1, 1, 0, NULL, 'Reposición de bebidas'),
       (2, 'PM-002', date('now', 'start of month', '+1 day'), 1, 2, 2, 0, NULL, 'Pedido de la sucursal');
INSERT INTO pchPurchaseRequestDetail (pkyPurchaseRequestDetail, codPurchaseRequest, codItem, txtDescription,
    fldQuantity)
VALUES (1, 1, 101, 'Para la campaña de verano', 30), (2, 1, 102, 'Stock mínimo', 48),
       (3, 2, 101, 'Ventas de la sucursal', 12), (4, 2, 103, 'Despensa', 20);

-- Importadora Andina's catalogue prices cola at 58 and water at 24: a new
-- order's line of either takes that price.
INSERT INTO agnSupplierCatalog (pkySupplierCatalog, codCompany, fldItemCode, fldDescription, codCatalogItem,
    fldCatalogPrice, codCatalogCurrency)
VALUES (1, 4, 'AND-COLA', 'Gaseosa cola, caja', 101, 58, 1), (2, 4, 'AND-AGUA', 'Agua, paquete', 102, 24, 1);
