-- Records of the sales forms' tests: the sales configuration, the concepts
-- the sales places name, three sales places (one of key 7, so that "007"
-- finds none), items with factory codes, two price lists with lines and
-- two counterfoil books of numbers 1 to 150, and addresses of two clients.

INSERT INTO colAccountsReceivableConcept (pkyAccountsReceivableConcept, fldReceivableConceptName,
    codReceivableConceptAccount)
VALUES (1, 'Ventas al crédito', 1130101), (2, 'Tarjetas de crédito', NULL);
INSERT INTO colIncomeConcept (pkyIncomeConcept, fldIncomeConceptName) VALUES (1, 'Ventas');
INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName)
VALUES (1, 'Devoluciones a clientes');
INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount, fldItemControl, fldExempt, txtDescription)
VALUES (3, 'Devolución de mercadería', 5110111, 0, 0, '');

INSERT INTO slsSalesConfig (pkySalesConfig, fldOrderNoteControl, fldPrintPrice, codDefaultOrderNoteType,
    codCheckAccount, codCardSupplier, codCardConcept, fldUseDescription, fldShowItemMovement,
    fldCommission, fldGenerateDocNumber, fldBlockPrice, txtDefaultDescription,
    fldDisableDetailDiscount, fldDisableGlobalDiscount, fldPriceListLimit, fldPrintInvoice,
    fldLoadClientFromID, fldLoadRecipe, fldShowBarcode, fldShowUnit, fldBatchID, fldHidePrice)
VALUES (1, 1, 0, 2, 1110101, 5, 2, 1, 1, 0, 1, 0, 'Venta de mercadería', 1, 0, 1, 0, 1, 0, 0, 1, 0, 1);

INSERT INTO slsSalesPlace (pkySalesPlace, fldName, txtDescription, codAccountsReceivableConcept,
    codIncomeConcept, codLiabilityConcept, codItemRefundConcept, codTaxDebitAccount,
    codTaxPaymentAccount, codTaxExpenseAccount, codTaxDebitDeductionAccount, codItemCostAccount,
    codSalesDiscountAccount, codPromotionalDiscountAccount, codSalesFeeAccount,
    codDeferredIncomeAccount, codICEPaymentAccount, codICEExpenseAccount, codBillingType)
VALUES
    (1, 'Casa Matriz', '', 1, 1, 1, 3, 2110107, 2110108, 5110109, 2110110, 5110111, 4110112, 4110113,
     5110114, 2110115, 2110116, 5110117, 1),
    (7, 'Sucursal Norte', '', 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, 2),
    (8, 'Sucursal Sur', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL);

INSERT INTO invItem (pkyItem, fldName, codType, fldFactoryKey, fldBarcode)
VALUES
    (1, 'Arroz', 1, 'ARZ-01', '7770001'),
    (2, 'Azúcar', 1, 'AZU-02', '7770002'),
    (3, 'Café', 1, 'CAF-03', '7770003'),
    (5, 'Servicio de entrega', 2, 'SRV-05', '');

INSERT INTO slsPriceList (pkyPriceList, fldName, codType, codCurrency, txtDescription)
VALUES (1, 'General', 1, 1, ''), (2, 'Mayorista', 1, 2, '');
INSERT INTO slsPriceListDetail (pkyPriceListDetail, codPriceList, codItem, fldPrice, fldDiscount)
VALUES (1, 1, 1, 10.5, 0), (2, 1, 2, 8, 5), (3, 1, 3, 30, 0), (4, 2, 1, 9, 2), (5, 2, 3, 27.25, 0);

INSERT INTO slsOrderNoteCounterfoil (pkyOrderNoteCounterfoil, fldSerial, fldIsUsed, codSeller,
    codDefaultWarehouse, codDefaultSalesPlace, fldDate, fldStartNumber, fldEndNumber, txtDescription)
VALUES (1, 'A', 1, NULL, 1, 1, '2026-01-05', 1, 100, ''), (2, 'B', 0, NULL, 1, 1, '2026-02-01', 101, 150, '');

INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter) VALUES (1, 'La Paz', '');
INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, codAccount, fldAcceptNegative,
    fldDispatchWarehouse, fldControlOwner, txtDescription)
VALUES (1, 'Central', 1, NULL, 0, 0, 0, '');

INSERT INTO slsClientAddress (pkyClientAddress, codCompany, fldClientAddressText)
VALUES (1, 5, 'Av. Arce 100'), (2, 5, 'Calle Sucre 20'), (3, 7, 'Av. Banzer km 4');
