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

-- Two expense sheets of order OC-001 (the freight, spread by value, and
-- the loading, spread by weight): a receipt of the order takes their 100
-- as extra costs of its lines.
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldRetentions, fldNumber, codSupplier, codCurrency,
    codPurchaseOrder, codAccountEntry, fldTotal, txtDescription, fldUsed, sysEnabled, sysAuthorized)
VALUES (21, '2021-01-08', 0, 'PG-0021', 4, 1, 1, NULL, 60, 'Flete de la orden OC-001', 0, 1, 1),
       (22, '2021-01-09', 0, 'PG-0022', 4, 1, 1, NULL, 40, 'Estibaje de la orden OC-001', 0, 1, 1);
INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, fldRealTotal,
    codPurchaseConcept, codDocumentType, fldNetAmount)
VALUES (21, 21, 60, 1, 3, 60), (22, 22, 40, 2, 3, 40);

-- A sheet of Importadora Andina whose loading invoice (50) comes later:
-- opened and accepted, it registers that invoice in the purchases ledger
-- with the entry that moves its VAT out of the pending VAT.
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldRetentions, fldNumber, codSupplier, codCurrency,
    codPurchaseOrder, codAccountEntry, fldTotal, txtDescription, fldUsed, sysEnabled, sysAuthorized)
VALUES (27, date('now'), 0, 'PG-0027', 4, 1, NULL, NULL, 50, 'Estibaje, factura por registrar', 0, 1, 1);
INSERT INTO pchPayrollExpensesDetail (pkyPayrollExpensesDetail, codPayrollExpenses, fldRealTotal,
    codPurchaseConcept, codDocumentType, fldNetAmount, fldLedgerNetAmount)
VALUES (27, 27, 50, 2, 2, 50, 50);

-- The customs document of an import from Importadora Andina, keyed by hand:
-- import value 5000, GAC 250 and other expenses 120, a total of 5370.
INSERT INTO pchImportDocument (pkyImportDocument, fldNumber, fldPeriod, codSupplier, fldPaymentDate,
    fldImportTax, fldGAC, fldOtherExpenses, fldDeductibleVAT, fldTotalVAT, fldTotal, fldImportValue, fldName,
    fldNIT, codType, fldParentComponent, cosComponentKey, txtDescription)
VALUES (1, 'DUI-2021-0001', '2021-01-01', 4, '2021-01-12', 14.94, 250, 120, 0, 0, 5370, 5000,
        'Importadora Andina', '7788990', 1, '', '', 'Póliza de la importación de enero');
