-- Demo records for discount and return notes: the head office issues notes
-- under the notes authorization of the taxes demo, the tax configuration
-- names the VAT account and the concepts of discounts (their accounts: the
-- receivables and the other income), and the first sales note has the
-- entry that booked its sale, which an issued note against invoice 1501
-- reverses.
UPDATE txsAuthorizationControl SET fldActivated = 1 WHERE pkyAuthorizationControl = 2;
INSERT INTO txsBillingSalesPlace (pkyBillingSalesPlace, codSalesPlace, codAuthorizationControl,
    fldActive, fldDate, fldIsBill, txtDescription)
VALUES (2, 1, 2, 1, '2007-07-01', 0, 'Notas de la casa matriz');

UPDATE colIncomeConcept SET codIncomeConceptAccount = 4102 WHERE pkyIncomeConcept = 1;
UPDATE txsTaxesConfig SET codVATAccount = 1105, codDevolutionsConcept = 1,
    codIncomeDevolutionsConcept = 1;

INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate,
    codType, codExchangeRate, fldParentComponent, cosComponentKey, txtDescription)
VALUES (601, '', 'VTA-1', '2026-12-03', 1, 1, 'FormSalesNote', '1', 'Venta de mercadería');
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES (6011, 601, 1103, 125, 0), (6012, 601, 4101, 0, 110.62), (6013, 601, 2103, 0, 14.38);
