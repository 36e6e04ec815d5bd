-- One exchange-rate record for the currencies of the demo (1 Bolivianos,
-- 2 Dolares, 3 UFV), with its rates and sales rates.
INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive)
VALUES (1, '2021-01-04', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.96), (1, 1, 3, 2.35), (1, 2, 1, 0.14), (1, 2, 3, 0.34), (1, 3, 1, 0.43), (1, 3, 2, 2.96);
INSERT INTO actExchangeRateSalesDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.86), (1, 1, 3, 2.35), (1, 2, 1, 0.15), (1, 2, 3, 0.34), (1, 3, 1, 0.43), (1, 3, 2, 2.92);

-- The fiscal year of the day the demo is made, its months open, so that
-- entries of this year can be keyed and numbered.
INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (1, 'Gestion ' || strftime('%Y', 'now'), strftime('%Y', 'now') || '-01-01', strftime('%Y', 'now') || '-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
SELECT month, 1, CAST(strftime('%Y', 'now') AS INTEGER), month, 0, 1
FROM (SELECT 1 AS month UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5
      UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10
      UNION ALL SELECT 11 UNION ALL SELECT 12);
