-- Records of the sales note's tests, over those of the other sales forms:
-- the base currency and an exchange-rate record, a banking
-- threshold of 1000, clients (one without tax number), sellers, the items'
-- taxes and their stock in the central warehouse.



INSERT INTO actAccountingConfig (pkyAccountingConfig, codBaseCurrency, codResultsAccount,
    codAcumAccount, codInflationAccount, codExchangeRateAccount, fldReportDigits,
    fldAccountEntryDecimalDigits, fldSalesRoundDigits, codRoundUpAccount, codInflationCurrency)
VALUES (1, 1, 1, 1, 1, 1, 2, 2, 2, NULL, NULL);

INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive)
VALUES (1, '2021-01-04', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 10), (1, 2, 1, 0.1);

INSERT INTO tryTreasuryConfig (pkyTreasuryConfig, fldBankingThreshold) VALUES (1, 1000);

INSERT INTO agnPerson (pkyPerson, fldFirstName, fldLastName, fldCanSell)
VALUES (1, 'Ana', 'Quispe', 1), (2, 'Luis', 'Pérez', 1);

INSERT INTO agnCompany (pkyCompany, fldName, fldNIT, fldIsClient, codPriceList, codSeller, fldTotalSold)
VALUES
    (5, 'Distribuidora El Sol', '4455667', 1, 1, 2, 1500),
    (7, 'Clientes Varios', '0', 1, NULL, NULL, 0),
    (9, 'Comercial Andes', '1020304', 1, 0, NULL, 80);

UPDATE invItem SET fldTax = 13, fldExempt = 0, fldICE = 0 WHERE pkyItem IN (1, 2);
UPDATE invItem SET fldTax = -1, fldExempt = 50, fldICE = 0 WHERE pkyItem = 3;

INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost)
VALUES (1, 1, 50, 400), (1, 2, 20, 120), (1, 3, 10, 200);

-- The goods a note sells leave on an egress of this concept.
INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES (801, 2, 'Venta por nota de venta', 511, 0, '');

INSERT INTO txsTaxesConfig (pkyTaxesConfig, fldVATPercent, fldTransactionTaxPercent, fldICE)
VALUES (1, 13, 3, 2);

INSERT INTO agnBank (pkyBank, fldBankName) VALUES (1, 'Banco Unión'), (2, 'Banco Mercantil');
INSERT INTO tryBankDetail (pkyBankDetail, codBank, fldNumber, codCity, codCurrency, fldBalance)
VALUES (1, 1, '1000-2233-44', 1, 1, 15000), (2, 1, '1000-5566-77', 1, 2, 2000), (3, 2, '2000-1111-22', 1, 1, 500);

-- The accounts of a note's entry: the goods' category (sales and cost), the
-- warehouse the goods leave and the accounts the sales place books.
INSERT INTO invItemCategory (pkyItemCategory, fldName, fldLevel, codAccount, codCostAccount,
    codStorageAccount, txtDescription)
VALUES (1, 'Abarrotes', 1, 4110101, 5110102, 1150103, '');
UPDATE invItem SET codFamily = 1 WHERE pkyItem IN (1, 2, 3);
UPDATE invWarehouse SET codAccount = 1150103 WHERE pkyWarehouse = 1;
UPDATE txsTaxesConfig SET codVATAccount = 1130105, codDebitAccount = 4110112 WHERE pkyTaxesConfig = 1;
UPDATE colAccountsReceivableConcept SET codReceivableConceptAccount = 1130102 WHERE pkyAccountsReceivableConcept = 2;
-- The banks' ledger account (in the chart as "Bancos"), which the bank
-- accounts answer with its name.
UPDATE tryBankDetail SET codAccount = 1110102;
