-- Records of the receivable's tests, over the accounting tests' chart and
-- their fiscal year 2021 (March open, April closed): the receivable and
-- income accounts and concepts, a client company and an employee, the
-- month of tomorrow open, a banking threshold of 1000 (the outside forms'
-- records below), and two stored
-- receivables of 500: 7 with its own entry and half collected, 8 generated
-- by a sales note, untouched.

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (113, 'Cuentas por Cobrar', 1, '', NULL, 0, 110),
    (400, 'Ingresos', NULL, '', 4, 0, NULL),
    (410, 'Ingresos Operativos', NULL, '', NULL, 0, 400),
    (411, 'Ventas', 1, '', NULL, 0, 410);

INSERT INTO colAccountsReceivableConcept (pkyAccountsReceivableConcept, fldReceivableConceptName, codReceivableConceptAccount)
VALUES (1, 'Clientes', 113);
INSERT INTO colIncomeConcept (pkyIncomeConcept, fldIncomeConceptName, codIncomeConceptAccount)
VALUES (1, 'Ventas al crédito', 411);

INSERT INTO agnCompany (pkyCompany, fldName, fldNIT, fldIsClient) VALUES (3, 'Distribuidora El Sol', '4455667', 1);
INSERT INTO agnPerson (pkyPerson, fldFirstName, fldLastName, fldIsEmployee) VALUES (5, 'Ana', 'Quispe', 1);

INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (20, 1, CAST(strftime('%Y', date('now', '+1 day')) AS INTEGER),
    CAST(strftime('%m', date('now', '+1 day')) AS INTEGER), 0, 1);

INSERT INTO tryTreasuryConfig (pkyTreasuryConfig, fldBankingThreshold, fldBankTaxPercent, codBankTaxConcept,
    codBankTaxApplication)
VALUES (1, 1000, 0.3, 1, 2);

-- What the collections ask of the outside forms: the bank standing for
-- company 3, a dollar account, the ways of collection as the documents
-- number them, a petty-cash balance, the petty-cash account and the collections'
-- configuration.
INSERT INTO agnBank (pkyBank, fldBankName, codCompany) VALUES (1, 'Banco Unión', 3);
INSERT INTO tryBankDetail (pkyBankDetail, codBank, fldNumber, codCurrency, codAccount, fldBalance)
VALUES (1, 1, '1000-5566-77', 2, 112, 2000);
INSERT INTO colCollectionRoute (pkyCollectionRoute, fldCollectionRouteName, codCollectionRouteAccount)
VALUES (1, 'Caja', 111), (2, 'Cheque', NULL), (3, 'Banco', 112), (4, 'Tarjeta', NULL), (101, 'Compensación', 111);
INSERT INTO ptcPettyCash (pkyPettyCash, fldName, codUser, codCity, txtDescription) VALUES (1, 'Caja Central', 1, 1, '');
INSERT INTO ptcPettyCashDetail (pkyPettyCashDetail, codPettyCash, codCurrency, fldBalance) VALUES (1, 1, 1, 2500);
INSERT INTO colCollectionsConfig (pkyCollectionsConfig, fldCopyDescription) VALUES (1, 1);
INSERT INTO ptcPettyCashConfig (pkyPettyCashConfig, codPettyCashAccount) VALUES (1, 111);

INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate,
    codType, codExchangeRate, fldParentComponent, cosComponentKey, txtDescription)
VALUES (30, '2021030000040', 'ACR--CXC-7', '2021-03-02', 1, 1, 'FormAccountsReceivable', '7', '');
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES (30, 30, 113, 500, 0), (31, 30, 411, 0, 500);
INSERT INTO colAccountsReceivable (pkyAccountsReceivable, fldDocumentNumber, fldDate, fldCollectionDate,
    codConcept, codIncomeConcept, codClient, codEmployee, codCurrency, codExchangeRate, fldTotal, fldBalance,
    fldParentComponent, cosComponentKey, fldIsPayed, codAccountEntry, fldBanking, fldContract, txtDescription)
VALUES (7, 'CXC-7', '2021-03-02', '2021-03-30', 1, 1, 3, NULL, 1, 1, 500, 250, '', '', 0, 30, 0, '0', ''),
    (8, 'SLN-8', '2021-03-03', '2021-03-03', 1, 1, 3, NULL, 1, 1, 500, 500, 'FormSalesNote', '8', 0, NULL, 0,
    '0', '');
