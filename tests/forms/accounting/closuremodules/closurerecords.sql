-- The records of the fiscal-year closing's tests, on top of the accounting
-- and entry records: the fiscal year April 2023 to March 2024 with its
-- twelve months, the first month of the next year (the closing's month),
-- a short fiscal year of three months, and the year's movements: cash
-- 1500 on the debit side (shared 60 % and 40 % by two branches), payables
-- 2000 on the credit side and salaries 500, besides an annulled entry and
-- one of the next year that take no part.
INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (2, 'Gestion 2023-2024', '2023-04-01', '2024-03-31'), (3, 'Gestion 2024-2025', '2024-04-01', '2025-03-31'),
    (4, 'Gestion corta', '2025-04-01', '2025-06-30');
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (11, 2, 2023, 4, 0, 1), (12, 2, 2023, 5, 0, 1), (13, 2, 2023, 6, 0, 1), (14, 2, 2023, 7, 0, 1),
    (15, 2, 2023, 8, 0, 1), (16, 2, 2023, 9, 0, 1), (17, 2, 2023, 10, 0, 1), (18, 2, 2023, 11, 0, 1),
    (19, 2, 2023, 12, 0, 1), (20, 2, 2024, 1, 0, 1), (21, 2, 2024, 2, 0, 1), (22, 2, 2024, 3, 0, 1),
    (23, 3, 2024, 4, 0, 1), (31, 4, 2025, 4, 0, 1), (32, 4, 2025, 5, 0, 1), (33, 4, 2025, 6, 0, 1);

INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType,
    codExchangeRate, fldParentComponent, cosComponentKey, txtDescription, sysEnabled, sysAuthorized)
VALUES
    (801, '2023050000001', '', '2023-05-10', 10, 1, '', '', 'Compra al crédito', 1, 1),
    (802, '2024030000001', '', '2024-03-06', 10, 1, '', '', 'Anulado', 0, 1),
    (803, '2024040000009', '', '2024-04-02', 10, 1, '', '', 'Gestión siguiente', 1, 1);
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES
    (8011, 801, 111, 1500, 0), (8012, 801, 511, 500, 0), (8013, 801, 211, 0, 2000),
    (8021, 802, 111, 900, 0), (8022, 802, 211, 0, 900),
    (8031, 803, 111, 700, 0), (8032, 803, 211, 0, 700);
INSERT INTO actAccountEntryDetailCC (pkyAccountEntryDetailCC, codAccountEntryDetail, codAccountEntry, codCostCenter, fldPercent)
VALUES (801, 8011, 801, 10, 60), (802, 8011, 801, 11, 40);
