-- Records of the projection and factor period tests, over the production
-- order's: the months of a projection stored for January 2024, of a used one
-- and the next month open, the item families (breads: loaf and cake; biscuits), the
-- expenses concepts of the projected expenses, a projection an order used,
-- and the stored January 2024 projection with its lines.

INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (9, 1, 2023, 10, 0, 1), (10, 1, 2023, 12, 0, 1), (11, 1, 2024, 1, 0, 1), (12, 1, 2024, 2, 0, 1), (13, 1, 2024, 3, 0, 1),
       (14, 1, CAST(strftime('%Y', 'now', 'start of month', '+1 month') AS INTEGER),
        CAST(strftime('%m', 'now', 'start of month', '+1 month') AS INTEGER), 0, 1);

INSERT INTO invItemCategory (pkyItemCategory, fldName, fldLevel, txtDescription, sysEnabled)
VALUES (1, 'Panes', 1, '', 1), (2, 'Galletas', 1, '', 1), (3, 'Descontinuada', 1, '', 0);
UPDATE invItem SET codFamily = 1 WHERE pkyItem IN (201, 203);
UPDATE invItem SET codFamily = 2 WHERE pkyItem = 202;

INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount, fldItemControl, fldExempt, txtDescription)
VALUES (1, 'Energia electrica', 511, 0, 0, ''), (2, 'Sueldos de planta', 512, 0, 0, '');

INSERT INTO prdProductionProjection (pkyProductionProjection, fldDocumentNumber, txtDescription, fldInitDate,
    fldEndDate, codExchangeRate, fldUsed, sysEnabled)
VALUES (3, 'PRY-2024-01', '', '2024-01-01', '2024-01-31', 1, 0, 1),
       (4, 'PRY-USADA', '', '2023-10-01', '2023-10-31', 1, 1, 1);
INSERT INTO prdProductionProjectionItem (pkyProductionProjectionItem, codProductionProjection, codItem, fldAmount,
    fldPercent)
VALUES (31, 3, 201, 30, 0.18), (32, 3, 203, 70, 0.42), (33, 3, 202, 500, 0.4);
INSERT INTO prdProductionProjectionItemExpense (pkyProductionProjectionItemExpense, codProductionProjection,
    codProductionConcept, codExpensesConcept, fldAmount)
VALUES (31, 3, 1, 1, 1000);
