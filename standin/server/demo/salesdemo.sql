-- Demo records of the sales module: the sales configuration (the card
-- company owes the sales by credit card), two sales
-- places (the head office holds the invoice authorization of the taxes
-- demo), the concepts they name, a price list with prices for the demo's
-- items and an unused counterfoil book of order notes.

INSERT INTO colAccountsReceivableConcept (pkyAccountsReceivableConcept, fldReceivableConceptName, codReceivableConceptAccount)
VALUES (1, 'Ventas al crédito', 1103), (2, 'Tarjetas de crédito', 1103);
INSERT INTO colIncomeConcept (pkyIncomeConcept, fldIncomeConceptName) VALUES (1, 'Venta de mercadería');
INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (1, 'Devoluciones a clientes', 2101);

INSERT INTO slsSalesConfig (pkySalesConfig, fldOrderNoteControl, fldPrintPrice, codDefaultOrderNoteType,
    codCheckAccount, codCardSupplier, codCardConcept, fldUseDescription, fldShowItemMovement,
    fldCommission, fldGenerateDocNumber, fldBlockPrice, txtDefaultDescription,
    fldDisableDetailDiscount, fldDisableGlobalDiscount, fldPriceListLimit, fldPrintInvoice,
    fldLoadClientFromID, fldLoadRecipe, fldShowBarcode, fldShowUnit, fldBatchID, fldHidePrice)
VALUES (1, 1, 1, 1, NULL, 5, 2, 1, 0, 0, 1, 0, 'Venta de mercadería', 0, 0, 1, 0, 1, 0, 0, 0, 0, 0);

INSERT INTO slsSalesPlace (pkySalesPlace, fldName, txtDescription, codAccountsReceivableConcept,
    codIncomeConcept, codLiabilityConcept, codItemRefundConcept, codBillingType)
VALUES
    (1, 'Casa Matriz', 'Local de la oficina central', 1, 1, 1, 11, 1),
    (2, 'Sucursal Norte', '', 1, 1, 1, 11, 2);

INSERT INTO slsPriceList (pkyPriceList, fldName, codType, codCurrency, txtDescription)
VALUES (1, 'Precios de Venta', 1, NULL, 'Precios al público');
INSERT INTO slsPriceListDetail (pkyPriceListDetail, codPriceList, codItem, fldPrice, fldDiscount)
VALUES
    (1, 1, 101, 12.5, 0),
    (2, 1, 102, 4, 0),
    (3, 1, 103, 9.8, 5),
    (4, 1, 201, 30, 0),
    (5, 1, 301, 290000, 2);

INSERT INTO slsOrderNoteCounterfoil (pkyOrderNoteCounterfoil, fldSerial, fldIsUsed, codSeller,
    codDefaultWarehouse, codDefaultSalesPlace, fldDate, fldStartNumber, fldEndNumber, txtDescription)
VALUES (1, 'A', 0, NULL, 1, 1, '2026-12-01', 1, 100, 'Talonario de la casa matriz');
INSERT INTO slsOrderNoteCounterfoilDetail (pkyOrderNoteCounterfoilDetail, codOrderNoteCounterfoil,
    fldNumber, codStatus, fldUseDate)
VALUES
    (1, 1, 1, 5, NULL),
    (2, 1, 2, 5, NULL),
    (3, 1, 3, 5, NULL),
    (4, 1, 4, 5, NULL),
    (5, 1, 5, 5, NULL),
    (6, 1, 6, 5, NULL),
    (7, 1, 7, 5, NULL),
    (8, 1, 8, 5, NULL),
    (9, 1, 9, 5, NULL),
    (10, 1, 10, 5, NULL),
    (11, 1, 11, 5, NULL),
    (12, 1, 12, 5, NULL),
    (13, 1, 13, 5, NULL),
    (14, 1, 14, 5, NULL),
    (15, 1, 15, 5, NULL),
    (16, 1, 16, 5, NULL),
    (17, 1, 17, 5, NULL),
    (18, 1, 18, 5, NULL),
    (19, 1, 19, 5, NULL),
    (20, 1, 20, 5, NULL),
    (21, 1, 21, 5, NULL),
    (22, 1, 22, 5, NULL),
    (23, 1, 23, 5, NULL),
    (24, 1, 24, 5, NULL),
    (25, 1, 25, 5, NULL),
    (26, 1, 26, 5, NULL),
    (27, 1, 27, 5, NULL),
    (28, 1, 28, 5, NULL),
    (29, 1, 29, 5, NULL),
    (30, 1, 30, 5, NULL),
    (31, 1, 31, 5, NULL),
    (32, 1, 32, 5, NULL),
    (33, 1, 33, 5, NULL),
    (34, 1, 34, 5, NULL),
    (35, 1, 35, 5, NULL),
    (36, 1, 36, 5, NULL),
    (37, 1, 37, 5, NULL),
    (38, 1, 38, 5, NULL),
    (39, 1, 39, 5, NULL),
    (40, 1, 40, 5, NULL),
    (41, 1, 41, 5, NULL),
    (42, 1, 42, 5, NULL),
    (43, 1, 43, 5, NULL),
    (44, 1, 44, 5, NULL),
    (45, 1, 45, 5, NULL),
    (46, 1, 46, 5, NULL),
    (47, 1, 47, 5, NULL),
    (48, 1, 48, 5, NULL),
    (49, 1, 49, 5, NULL),
    (50, 1, 50, 5, NULL),
    (51, 1, 51, 5, NULL),
    (52, 1, 52, 5, NULL),
    (53, 1, 53, 5, NULL),
    (54, 1, 54, 5, NULL),
    (55, 1, 55, 5, NULL),
    (56, 1, 56, 5, NULL),
    (57, 1, 57, 5, NULL),
    (58, 1, 58, 5, NULL),
    (59, 1, 59, 5, NULL),
    (60, 1, 60, 5, NULL),
    (61, 1, 61, 5, NULL),
    (62, 1, 62, 5, NULL),
    (63, 1, 63, 5, NULL),
    (64, 1, 64, 5, NULL),
    (65, 1, 65, 5, NULL),
    (66, 1, 66, 5, NULL),
    (67, 1, 67, 5, NULL),
    (68, 1, 68, 5, NULL),
    (69, 1, 69, 5, NULL),
    (70, 1, 70, 5, NULL),
    (71, 1, 71, 5, NULL),
    (72, 1, 72, 5, NULL),
    (73, 1, 73, 5, NULL),
    (74, 1, 74, 5, NULL),
    (75, 1, 75, 5, NULL),
    (76, 1, 76, 5, NULL),
    (77, 1, 77, 5, NULL),
    (78, 1, 78, 5, NULL),
    (79, 1, 79, 5, NULL),
    (80, 1, 80, 5, NULL),
    (81, 1, 81, 5, NULL),
    (82, 1, 82, 5, NULL),
    (83, 1, 83, 5, NULL),
    (84, 1, 84, 5, NULL),
    (85, 1, 85, 5, NULL),
    (86, 1, 86, 5, NULL),
    (87, 1, 87, 5, NULL),
    (88, 1, 88, 5, NULL),
    (89, 1, 89, 5, NULL),
    (90, 1, 90, 5, NULL),
    (91, 1, 91, 5, NULL),
    (92, 1, 92, 5, NULL),
    (93, 1, 93, 5, NULL),
    (94, 1, 94, 5, NULL),
    (95, 1, 95, 5, NULL),
    (96, 1, 96, 5, NULL),
    (97, 1, 97, 5, NULL),
    (98, 1, 98, 5, NULL),
    (99, 1, 99, 5, NULL),
    (100, 1, 100, 5, NULL);
