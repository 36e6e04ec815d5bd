-- Records of the production order tests: an open fiscal month (the current
-- one), an exchange rate, the accounting configuration (two decimals), two
-- warehouses, products and raw materials with barcodes, the stock of the
-- raw materials in warehouse 1 (sugar short of any sizeable order), three
-- production lines (the third without pending notes), recipes of bread and
-- of biscuits, pending pre-production notes of the first two lines (and a
-- used and an annulled one), two projections, the second annulled, and a
-- stored order whose product lines have the keys 1 and 10.

INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (1, 'Gestion actual', strftime('%Y', 'now') || '-01-01', strftime('%Y', 'now') || '-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (1, 1, CAST(strftime('%Y', 'now') AS INTEGER), CAST(strftime('%m', 'now') AS INTEGER), 0, 1),
       (2, 1, 2020, 3, 0, 0);

INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive) VALUES (1, '2020-01-02', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 0.14), (1, 2, 1, 6.96);

INSERT INTO actAccountingConfig (pkyAccountingConfig, codBaseCurrency, codResultsAccount,
    codAcumAccount, codInflationAccount, codExchangeRateAccount, fldReportDigits,
    fldAccountEntryDecimalDigits, fldSalesRoundDigits, codRoundUpAccount, codInflationCurrency)
VALUES (1, 1, 0, 0, 0, 0, 2, 2, 2, NULL, 1);

INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter) VALUES (1, 'La Paz', '');
INSERT INTO invWarehouse (pkyWarehouse, fldName, codCity, codAccount, fldAcceptNegative,
    fldDispatchWarehouse, fldControlOwner, txtDescription)
VALUES (1, 'Materias Primas', 1, 115, 0, 0, 0, ''), (2, 'Productos', 1, 116, 0, 0, 0, '');

INSERT INTO invItem (pkyItem, fldName, codType, fldBarcode)
VALUES (201, 'Pan de molde', 1, '7790201'), (202, 'Galletas de vainilla', 1, '7790202'),
       (301, 'Harina', 1, '7790301'), (302, 'Levadura', 1, '7790302'), (303, 'Azucar', 1, '7790303'),
       (306, 'Caja de carton', 1, '7790306'), (307, 'Bolsa', 1, '7790307'), (203, 'Torta', 1, '7790203'),
       (308, 'Cacao', 1, '7790308');
INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost, fldDate)
VALUES (1, 301, 100, 500, '2020-01-02'), (1, 302, 10, 50, '2020-01-02'), (1, 303, 1, 7, '2020-01-02'),
       (1, 306, 8, 100, '2020-01-02'), (2, 301, 5, 30, '2020-01-02'), (1, 308, 20, 100, '2020-01-02');

INSERT INTO prdProductionLine (pkyProductionLine, fldProductionLineName, codSourceWarehouse, codTargetWarehouse)
VALUES (1, 'Panaderia', 1, 2), (2, 'Galleteria', 2, 1), (3, 'Pasteleria', 1, 2);
INSERT INTO prdProductionConfig (pkyProductionConfig, fldProjectionMode) VALUES (1, 0);

-- Bread takes half a kilo of flour and a tenth of yeast; biscuits a quarter
-- of flour and 0.2 of sugar (of which the warehouse holds 1).
INSERT INTO prdRecipe (pkyRecipe, codItem, fldRecipeName)
VALUES (1, 201, 'Pan de molde'), (2, 202, 'Galletas'), (3, 202, 'Receta sin materias primas'),
       (4, 203, 'Torta de cacao');
INSERT INTO prdRecipeDetail (pkyRecipeDetail, codRecipe, codItem, fldQuantity)
VALUES (1, 1, 301, 0.5), (2, 1, 302, 0.1), (3, 2, 301, 0.25), (4, 2, 303, 0.2), (5, 4, 308, 0.5);

-- Line 1 has bread for 5 + 3 and biscuits for 4 pending; note 4 was used
-- and note 5 annulled; line 2 has bread for 7.
INSERT INTO prdPreproductionNote (pkyPreproductionNote, fldDocumentNumber, fldDate, codProductionLine, fldIsUsed,
    txtDescription, sysEnabled)
VALUES (1, 'N-1', '2020-01-02', 1, 0, '', 1), (2, 'N-2', '2020-01-02', 1, 0, '', 1),
       (3, 'N-3', '2020-01-02', 2, 0, '', 1), (4, 'N-4', '2020-01-02', 1, 1, '', 1),
       (5, 'N-5', '2020-01-02', 1, 0, '', 0);
INSERT INTO prdPreproductionNoteDetail (pkyPreproductionNoteDetail, codPreproductionNote, codItem, fldQuantity)
VALUES (1, 1, 201, 5), (2, 2, 201, 3), (3, 2, 202, 4), (4, 3, 201, 7), (5, 4, 202, 50), (6, 5, 201, 100);

INSERT INTO prdProductionProjection (pkyProductionProjection, fldDocumentNumber, txtDescription, fldInitDate,
    fldEndDate, codExchangeRate, fldUsed, sysEnabled)
VALUES (1, 'PRY-1', '', '2020-01-01', '2020-01-31', 1, 0, 1), (2, 'PRY-2', '', '2020-02-01', '2020-02-29', 1, 0, 0);
-- Projection 1 foresees 200 loaves with a share of 10 and 100 biscuits
-- with a share of 5 of its expenses: 1000 of energy and 400 of labour.
INSERT INTO prdProductionProjectionItem (pkyProductionProjectionItem, codProductionProjection, codItem, fldAmount,
    fldPercent)
VALUES (1, 1, 201, 200, 10), (2, 1, 202, 100, 5);
INSERT INTO prdProductionProjectionItemExpense (pkyProductionProjectionItemExpense, codProductionProjection,
    codProductionConcept, codExpensesConcept, fldAmount)
VALUES (1, 1, 1, NULL, 1000), (2, 1, 2, NULL, 400);

INSERT INTO prdProductionOrder (pkyProductionOrder, fldDocumentNumber, fldDate, codExchangeRate, codAccountEntry,
    codProductionLine, codItemMovementOut, codProjection, codItemMovementIn, txtDescription)
VALUES (50, 'OP-50', '2020-01-15', 1, NULL, 3, NULL, NULL, NULL, '');
INSERT INTO prdProductionOrderDetail (pkyProductionOrderDetail, codProductionOrder, codRecipe, codItem, fldQuantity,
    fldIndirectCost)
VALUES (1, 50, 1, 201, 4, 0), (10, 50, 2, 202, 2, 0);
INSERT INTO prdProductionOrderDetailRecipe (pkyProductionOrderDetailRecipe, codProductionOrderDetail,
    codProductionOrder, codItem, fldQuantity)
VALUES (1, 1, 50, 301, 2), (2, 1, 50, 302, 0.4), (3, 10, 50, 301, 0.5), (4, 10, 50, 303, 0.4);
INSERT INTO prdExtraItem (pkyExtraItem, codProductionOrder, codItem, fldQuantity, fldUnitCost, fldCost)
VALUES (1, 50, 306, 2, 12.5, 25);

-- The concepts of the movements an order generates.
INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName, codAccount,
    fldItemControl, txtDescription)
VALUES (703, 1, 'Ingreso por producción', 116, 0, ''), (803, 2, 'Salida a producción', 115, 0, '');

-- The accounts the order's entry books: the warehouses' and the indirect
-- cost concepts'.
INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.1');
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (100, 'Activo', NULL, '', 1, 0, NULL), (110, 'Activo Corriente', NULL, '', NULL, 0, 100),
       (115, 'Materias Primas', 1, '', NULL, 0, 110), (116, 'Productos Terminados', 1, '', NULL, 0, 110),
       (500, 'Egresos', NULL, '', 5, 0, NULL), (510, 'Costos Indirectos', NULL, '', NULL, 0, 500),
       (511, 'Energia', 1, '', NULL, 0, 510), (512, 'Mano de Obra Indirecta', 1, '', NULL, 0, 510);

-- The production concepts (energy and gas on one account) and the factors
-- of the cake: this month's period
-- charges 2.5 of energy and 1 of labour per cake; an expired period and an
-- annulled one charge more and must not count.
INSERT INTO prdProductionConcept (pkyProductionConcept, fldProductionConceptName, codAccount)
VALUES (1, 'Energia', 511), (2, 'Mano de obra indirecta', 512), (3, 'Gas', 511);
INSERT INTO prdProductionFactors (pkyProductionFactors, fldInitDate, fldEndDate, sysEnabled)
VALUES (1, date('now', 'start of month'), date('now', 'start of month', '+1 month', '-1 day'), 1),
       (2, '2020-01-01', '2020-01-31', 1),
       (3, date('now', 'start of month'), date('now', 'start of month', '+1 month', '-1 day'), 0);
INSERT INTO prdProductionFactorsDetail (pkyProductionFactorsDetail, codMaster, codItem, codProductionConcept,
    codExpensesConcept, fldFactor)
VALUES (1, 1, 203, 1, NULL, 2.5), (2, 1, 203, 2, NULL, 1), (3, 2, 203, 1, NULL, 50), (4, 3, 203, 2, NULL, 70);
