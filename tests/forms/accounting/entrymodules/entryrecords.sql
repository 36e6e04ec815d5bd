-- The records of the entry forms' tests: the fiscal year 2021, whose March
-- has given 41 entry numbers (the next entry takes 42) and whose April is
-- closed, and one exchange-rate sheet.
INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (1, 'Gestion 2021', '2021-01-01', '2021-12-31');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (1, 1, 2021, 1, 0, 1), (2, 1, 2021, 2, 0, 1), (3, 1, 2021, 3, 42, 1), (4, 1, 2021, 4, 0, 0),
    (5, 1, 2021, 5, 0, 1), (6, 1, 2021, 6, 0, 1);
INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive) VALUES (1, '2021-01-04', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.96), (1, 1, 3, 2.35), (1, 2, 1, 0.14), (1, 2, 3, 0.34), (1, 3, 1, 0.43), (1, 3, 2, 2.96);

-- The server refuses an entry whose document number says so, as it refuses
-- any write that breaks a rule of its own.
CREATE TRIGGER refuseMarkedEntry BEFORE INSERT ON actAccountEntry
WHEN NEW.fldDocumentNumber = 'RECHAZAR'
BEGIN
    SELECT RAISE(ABORT, 'Documento rechazado por el servidor');
END;
