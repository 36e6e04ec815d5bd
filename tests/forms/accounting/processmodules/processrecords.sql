-- The records of the period processes' tests, on top of the accounting and
-- entry records: the capital accounts, the equity accounts the equity
-- adjustment revalues (two of them adjusted on the same account), the
-- exchange-rate sheets of the last day of 2020 (1 UFV = 2 Bs) and of
-- 2021-03-31 (1 UFV = 2.2 Bs), and the movements of the first quarter of
-- 2021 on the sheet of 2021-01-04 (1 UFV = 2.35 Bs).
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (320, 'Capital', NULL, '', NULL, 0, 300),
    (321, 'Capital Social', 1, '', NULL, 0, 320),
    (322, 'Ajuste de Capital', 1, '', NULL, 0, 320),
    (323, 'Reservas', 1, '', NULL, 0, 320);

INSERT INTO actEquityAdjustmentAccount (pkyEquityAdjustmentAccount, codEquityAccount, codApplicationAccount, codExpenseAccount)
VALUES (1, 321, 322, 512), (2, 323, 322, 512);

INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive)
VALUES (2, '2020-12-31', '08:00:00', 1), (3, '2021-03-31', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (2, 1, 2, 6.96), (2, 1, 3, 2), (2, 2, 1, 0.14), (2, 2, 3, 0.29), (2, 3, 1, 0.5), (2, 3, 2, 3.48),
    (3, 1, 2, 6.96), (3, 1, 3, 2.2), (3, 2, 1, 0.14), (3, 2, 3, 0.32), (3, 3, 1, 0.45), (3, 3, 2, 3.16);

-- Capital paid in (1000), a reserve used (200), the accumulated results
-- charged (300) against this year's (50), and an annulled entry and one of
-- April that take no part.
INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType,
    codExchangeRate, fldParentComponent, cosComponentKey, txtDescription, sysEnabled, sysAuthorized)
VALUES
    (901, '2021020000001', '', '2021-02-10', 10, 1, '', '', 'Aporte de capital', 1, 1),
    (902, '2021030000001', '', '2021-03-05', 10, 1, '', '', 'Uso de reservas', 1, 1),
    (903, '2021030000002', '', '2021-03-06', 10, 1, '', '', 'Anulado', 0, 1),
    (904, '2021040000001', '', '2021-04-02', 10, 1, '', '', 'Fuera del periodo', 1, 1),
    (905, '2021030000003', '', '2021-03-10', 10, 1, '', '', 'Resultados', 1, 1);
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES
    (9011, 901, 111, 1000, 0), (9012, 901, 321, 0, 1000),
    (9021, 902, 323, 200, 0), (9022, 902, 111, 0, 200),
    (9031, 903, 111, 500, 0), (9032, 903, 321, 0, 500),
    (9041, 904, 111, 700, 0), (9042, 904, 321, 0, 700),
    (9051, 905, 311, 300, 0), (9052, 905, 312, 0, 50), (9053, 905, 111, 0, 250),
    (9061, 903, 311, 999, 0), (9062, 904, 312, 0, 999);
