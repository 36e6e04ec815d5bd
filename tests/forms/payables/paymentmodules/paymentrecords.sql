-- Records of the payments' tests, beside the payables' test records: the
-- open debts of supplier 4 (payables 50 and 51 in bolivianos, 60 of 100
-- dollars, 61 already paid and 62 dated after today; receivables 70 of 150
-- bolivianos and 71, which is banked), supplier 5 with payable 64 of 500
-- bolivianos to be banked, a receivables concept, and two accounts of bank
-- 1: account 1 in bolivianos holding 500, account 2 in dollars.

INSERT INTO agnCompany (pkyCompany, fldName, fldAlternativeKey, fldNIT, fldIsClient, fldIsSupplier,
    fldCreditDays, fldTotalSold, txtDescription)
VALUES (5, 'Constructora del Valle', 'VAL', '1122334', 0, 1, 30, 0, '');

INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDocumentNumber, fldDate, fldPaymentDate, codConcept, codSupplier,
    codEmployee, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent, cosComponentKey, fldIsPayed,
    codPendingTaxAccountEntry, codAccountEntry, codProductionProjection, fldBanking, fldContract, fldProductionPeriod,
    txtDescription)
VALUES (60, 'CXP-60', '2020-01-12', '2020-01-12', 21, 4, NULL, 2, 1, 100, 100, NULL, NULL, 0, NULL, NULL, NULL, 0, '',
        '2000-01-01', 'Repuestos importados'),
       (61, 'CXP-61', '2020-01-05', '2020-01-05', 21, 4, NULL, 1, 1, 80, 0, NULL, NULL, 1, NULL, NULL, NULL, 0, '',
        '2000-01-01', 'Pagada'),
       (62, 'CXP-62', date('now', '+10 days'), date('now', '+10 days'), 21, 4, NULL, 1, 1, 80, 80, NULL, NULL, 0,
        NULL, NULL, NULL, 0, '', '2000-01-01', 'Del mes que viene'),
       (64, 'CXP-64', '2020-01-15', '2020-01-15', 21, 5, NULL, 1, 1, 500, 500, NULL, NULL, 0, NULL, NULL, NULL, 1,
        'C-77', '2000-01-01', 'Obra civil');

INSERT INTO colAccountsReceivableConcept (pkyAccountsReceivableConcept, fldReceivableConceptName,
    codReceivableConceptAccount)
VALUES (31, 'Préstamos a proveedores', 1101);
INSERT INTO colAccountsReceivable (pkyAccountsReceivable, fldDocumentNumber, fldDate, fldCollectionDate, codConcept,
    codIncomeConcept, codClient, codEmployee, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent,
    cosComponentKey, fldIsPayed, codAccountEntry, fldBanking, fldContract, txtDescription)
VALUES (70, 'CXC-70', '2020-01-11', '2020-02-11', 31, NULL, 4, NULL, 1, 1, 150, 150, NULL, NULL, 0, NULL, 0, '', ''),
       (71, 'CXC-71', '2020-01-13', '2020-02-13', 31, NULL, 4, NULL, 1, 1, 90, 90, NULL, NULL, 0, NULL, 1, 'C-9', '');

INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter) VALUES (1, 'La Paz', '10');
INSERT INTO tryBankAccountType (pkyBankAccountType, fldBankAccountTypeName) VALUES (1, 'Cuenta Corriente');
INSERT INTO tryBankDetail (pkyBankDetail, codBank, fldNumber, codBankAccountType, codCity, codCurrency, codAccount,
    fldBalance)
VALUES (1, 1, '1000-2233-44', 1, 1, 1, 1101, 500), (2, 1, '1000-5566-77', 1, 1, 2, 1101, 1000);

-- The kind of banked operation a banked payment names.
INSERT INTO agnPurchaseType (pkyPurchaseType, fldPurchaseTypeName) VALUES (1, 'Compra de servicios');

-- The income concept a receivable names.
INSERT INTO colIncomeConcept (pkyIncomeConcept, fldIncomeConceptName, codIncomeConceptAccount)
VALUES (1, 'Ingresos varios', 1101);

-- The bank tax is owed under a concept of its own, so a payment of
-- supplier 4's payables does not count as paying it.
INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (22, 'ITF por pagar', 2101);
UPDATE tryTreasuryConfig SET codBankTaxConcept = 22;
