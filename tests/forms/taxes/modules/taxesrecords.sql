-- Records for the tax forms' tests: the control-code
-- algorithm and another one, the tax configuration, retention types (one of
-- the system's own codes and one of the company's), two authorizations (one
-- already activated, one with a key of quotes and backslashes) and an
-- active invoice assignment of sales place 1, and an annulled one of place 2;
-- three sales places.

INSERT INTO slsSalesPlace (pkySalesPlace, fldName)
VALUES (1, 'Casa Matriz'), (2, 'Sucursal Norte'), (3, 'Sucursal Sur');


INSERT INTO txsTaxAlgorithm (pkyTaxAlgorithm, fldName, txtDescription) VALUES (2, 'Sin código', '');

INSERT INTO txsTaxesConfig (pkyTaxesConfig, codTransactionTaxAccount, codVATAccount,
    codPendingVATAccount, fldTransactionTaxPercent, fldVATPercent, fldShowHeader,
    fldImportPercent, fldShowDescription, codDebitAccount, fldICE)
VALUES (1, 2101, 1105, 1106, 3, 13, 1, 10, 0, 2102, 0.5);

INSERT INTO txsRetentionType (pkyRetentionType, fldName, fldPercent, codAccount, txtDescription)
VALUES (100, 'IUE Servicios', 12.5, NULL, ''), (101, 'RC-IVA', 13, 1101, '');

-- The accounts the configuration and the retention types name, in a chart
-- of the structure 1.1.2.
INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.2');
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES (1101, 'Caja', 1, '', NULL, 0, NULL), (1105, 'IVA Crédito Fiscal', 1, '', NULL, 0, NULL),
       (1106, 'IVA por recuperar', 1, '', NULL, 0, NULL), (2101, 'IT por pagar', 1, '', NULL, 0, NULL),
       (2102, 'IVA Débito Fiscal', 1, '', NULL, 0, NULL);

INSERT INTO txsAuthorizationControl (pkyAuthorizationControl, fldAuthorization, fldEconomicActivity,
    fldIsBill, codCompanyBranch, codBillType, fldStartNumber, fldEndNumber, codTaxAlgorithm,
    fldControlKey, fldClosed, fldActivated, fldNextNumber, fldContingency, codInvoiceSheetType,
    fldDate, fldEmissionDate, txtDescription)
VALUES
    (1, '29040011007', 'Comercio', 1, NULL, 1, 1, 999999999, 1,
     '9rCB7Sv4X29d)5k7N%3ab89p-3(5[A', 0, 1, 1503, 0, NULL, '2007-07-01', '2007-12-31', ''),
    (2, '29040011008', 'Servicios', 1, NULL, 2, 1, 5000, 1,
     'a\b''c\\d', 0, 0, 1, 0, NULL, '2007-07-01', '2007-12-31', ''),
    (3, '29040011009', 'Notas', 0, NULL, 2, 1, 800, 1,
     'notas', 0, 0, 1, 0, NULL, '2007-07-01', '2007-12-31', '');

INSERT INTO txsBillingSalesPlace (pkyBillingSalesPlace, codSalesPlace, codAuthorizationControl,
    fldActive, fldDate, fldIsBill, txtDescription)
VALUES (1, 1, 1, 1, '2007-07-01', 1, ''), (2, 2, 2, 1, '2007-07-02', 1, '');
UPDATE txsBillingSalesPlace SET sysEnabled = 0 WHERE pkyBillingSalesPlace = 2;
