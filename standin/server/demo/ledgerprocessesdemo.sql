-- The equity accounts the equity adjustment revalues: the capital and the
-- accumulated results, adjusted on the capital adjustment account against
-- the inflation adjustment expense.
INSERT INTO actEquityAdjustmentAccount (pkyEquityAdjustmentAccount, codEquityAccount, codApplicationAccount, codExpenseAccount)
VALUES (1, 3101, 3102, 5201), (2, 3103, 3102, 5201);

-- The first month of next year, open: the closing of this year is dated on
-- its first day.
INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (2, 'Gestion ' || (CAST(strftime('%Y', 'now') AS INTEGER) + 1), (CAST(strftime('%Y', 'now') AS INTEGER) + 1) || '-01-01',
    (CAST(strftime('%Y', 'now') AS INTEGER) + 1) || '-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (13, 2, CAST(strftime('%Y', 'now') AS INTEGER) + 1, 1, 0, 1);
