-- Demo records of the taxes module: the tax configuration, three retention
-- types, two authorizations (invoices with the worked control key, credit
-- notes) and the invoice authorization assigned to sales place 1; the
-- sheet types of the outside form (the sales places are the sales module's).

INSERT INTO txsInvoiceSheetType (pkyInvoiceSheetType, fldInvoiceSheetTypeName)
VALUES (1, 'Carta'), (2, 'Media Carta');

INSERT INTO txsTaxesConfig (pkyTaxesConfig, fldTransactionTaxPercent, fldVATPercent, fldShowHeader,
    fldImportPercent, fldShowDescription, fldICE)
VALUES (1, 3, 13, 1, 13, 0, 0.5);
-- Its accounts are the demo chart's (the pending VAT account is the sales
-- note demo's): none is 0.
UPDATE txsTaxesConfig SET codInvoiceSheetType = 1, codTransactionTaxAccount = 2104, codPendingVATAccount = 2106,
    codDebitAccount = 2103;

INSERT INTO txsRetentionType (pkyRetentionType, fldName, fldPercent, codAccount, txtDescription)
VALUES
    (1, 'IUE Servicios', 12.5, NULL, 'Retención por servicios'),
    (2, 'IUE Bienes', 5, NULL, 'Retención por compra de bienes'),
    (101, 'RC-IVA', 13, NULL, 'Retención de RC-IVA');

INSERT INTO txsAuthorizationControl (pkyAuthorizationControl, fldAuthorization, fldEconomicActivity,
    fldIsBill, codCompanyBranch, codBillType, fldStartNumber, fldEndNumber, codTaxAlgorithm,
    fldControlKey, fldClosed, fldActivated, fldNextNumber, fldContingency, codInvoiceSheetType,
    fldDate, fldEmissionDate, txtDescription)
VALUES
    (1, '29040011007', 'Comercio', 1, NULL, 1, 1, 999999999, 1,
     '9rCB7Sv4X29d)5k7N%3ab89p-3(5[A', 0, 1, 1503, 0, 1, '2007-07-01', '2099-12-31', 'Facturas'),
    (2, '29040011008', 'Comercio', 0, NULL, 2, 1, 5000, 1,
     'clave-de-notas', 0, 0, 1, 0, 2, '2007-07-01', '2007-12-31', 'Notas');

INSERT INTO txsBillingSalesPlace (pkyBillingSalesPlace, codSalesPlace, codAuthorizationControl,
    fldActive, fldDate, fldIsBill, txtDescription)
VALUES (1, 1, 1, 1, '2007-07-01', 1, 'Casa matriz');
