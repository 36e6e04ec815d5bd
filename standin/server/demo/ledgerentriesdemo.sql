-- One exchange-rate record for the currencies of the demo (1 Bolivianos,
-- 2 Dolares, 3 UFV), with its rates and sales rates.
INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive)
VALUES (1, '2021-01-04', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.96), (1, 1, 3, 2.35), (1, 2, 1, 0.14), (1, 2, 3, 0.34), (1, 3, 1, 0.43), (1, 3, 2, 2.96);
INSERT INTO actExchangeRateSalesDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.86), (1, 1, 3, 2.35), (1, 2, 1, 0.15), (1, 2, 3, 0.34), (1, 3, 1, 0.43), (1, 3, 2, 2.92);
