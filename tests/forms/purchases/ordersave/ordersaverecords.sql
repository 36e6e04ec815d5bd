-- Records of the purchase order's save and annulment, beside the
-- purchasing records: the tax configuration (VAT 13 % on its credit and
-- pending accounts), an item whose factory code is not ASCII, the
-- supplier's catalogue price of the biscuits, two accepted authorizations
-- that buy biscuits of the supplier (5 and 3) and are not used yet, an
-- order that bought an authorization line, an order a receipt used, and an
-- order that an expense sheet names.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1105, 'Credito Fiscal IVA', 1, '', NULL, 0, 1100), (1107, 'IVA Diferido', 1, '', NULL, 0, 1100);
INSERT INTO txsTaxesConfig (pkyTaxesConfig, codTransactionTaxAccount, codVATAccount, codPendingVATAccount,
    fldTransactionTaxPercent, fldVATPercent, fldShowHeader, fldImportPercent, fldShowDescription, codDebitAccount,
    fldICE)
VALUES (1, 2101, 1105, 1107, 3, 13, 1, 10, 0, 2101, 0);

INSERT INTO invItem (pkyItem, fldName, codType, codMaximumStorageUnit, codMinimumStorageUnit,
    fldStorageUnitCoefficient, fldFactoryKey, fldItemWeight, fldItemVolume, fldTax, fldICE)
VALUES (104, 'Azúcar', 1, 1, 2, 50, 'AZ-Ñ', 50, 0.1, 13, 0);

INSERT INTO agnSupplierCatalog (pkySupplierCatalog, codCompany, fldItemCode, fldDescription, codCatalogItem,
    fldCatalogPrice, codCatalogCurrency)
VALUES (1, 7, 'AND-102', 'Galletas surtidas', 102, 4.5, 1);

INSERT INTO pchRequestAuthorization (pkyRequestAuthorization, fldDocumentNumber, fldDate, codExchangeRate,
    fldAccepted, txtDescription)
VALUES (33, 'AP-33', '2024-03-08', 1, 1, ''), (34, 'AP-34', '2024-03-09', 1, 1, ''), (35, 'AP-35', '2024-03-09', 1, 1, '');
INSERT INTO pchRequestAuthorizationDetail (pkyRequestAuthorizationDetail, codRequestAuthorization, codItem,
    txtReference, fldRequestedQuantity, fldStockQuantity, fldBuyingQuantity, fldPrice, fldCost, codSeller, fldUsed,
    codPurchaseOrder)
VALUES (331, 33, 102, 'PM-33 - Central - ', 5, 0, 5, 0, 0, 7, 0, NULL),
       (341, 34, 102, 'PM-34 - Central - ', 3, 0, 3, 0, 0, 7, 0, NULL),
       (351, 35, 101, 'PM-35 - Central - ', 2, 0, 2, 10, 20, 7, 1, 81);

INSERT INTO pchPurchaseOrder (pkyPurchaseOrder, fldDate, fldNumber, codStatus, codSupplier, codWarehouse,
    codCurrency, codExchangeRate, fldGenAccountPayable, fldGrossTotal, fldNetTotal, codDocumentType,
    fldIsDiscountFunctional, txtDescription, sysEnabled)
VALUES (81, strftime('%Y-%m-%d', 'now'), 'OC-81', 1, 7, 1, 1, 1, 0, 20, 20, NULL, 1, '', 1),
       (82, strftime('%Y-%m-%d', 'now'), 'OC-82', 2, 7, 1, 1, 1, 0, 20, 20, NULL, 1, '', 1),
       (83, strftime('%Y-%m-%d', 'now'), 'OC-83', 1, 7, 1, 1, 1, 0, 20, 20, NULL, 1, '', 1);
INSERT INTO pchPurchaseOrderDetail (pkyPurchaseOrderDetail, codPurchaseOrder, codItem, fldQuantity, fldPrice,
    fldDiscount, fldTotal)
VALUES (811, 81, 101, 2, 10, 0, 20), (821, 82, 101, 2, 10, 0, 20), (831, 83, 101, 2, 10, 0, 20);
INSERT INTO pchPayrollExpenses (pkyPayrollExpenses, fldDate, fldNumber, codSupplier, codPurchaseOrder, codCurrency,
    fldTotal, sysEnabled, sysAuthorized)
VALUES (90, strftime('%Y-%m-%d', 'now'), 'PG-90', 7, 83, 1, 5, 1, 1);
