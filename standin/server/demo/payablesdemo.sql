-- Demo records of payables: the expense concepts (those up to 100 are the
-- system's: the payroll's, the purchases' and the returned sales'; from
-- 101 on the company's own), the payables concept and expense concept of
-- the bank transaction tax, the payables concept of the advances and loans
-- received, the payments configuration, and the lines of
-- the demo's dollar payable CXP-1 and of a payable for professional
-- services with its two retentions.

INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount, fldItemControl, fldExempt, txtDescription)
VALUES (1, 'Sueldos', 5102, 0, 0, ''), (2, 'Aguinaldo', 5102, 0, 0, ''), (3, 'Segundo Aguinaldo', 5102, 0, 0, ''),
       (4, 'Indemnización', 5102, 0, 0, ''), (5, 'Aportes Patronales', 5102, 0, 0, ''),
       (6, 'Reintegro de Sueldos', 5102, 0, 0, ''), (7, 'Aporte Solidario', 5102, 0, 0, ''),
       (8, 'Prima', 5102, 0, 0, ''), (9, 'Gastos de compras', 5104, 0, 0, ''),
       (10, 'Gastos de importación', 5104, 0, 0, ''),
       (11, 'Devoluciones de ventas', 5101, 0, 0, 'Lo que se devuelve a los clientes'),
       (12, 'Impuesto a las transacciones bancarias', 5104, 0, 0, ''),
       (101, 'Servicios profesionales', 5104, 0, 0, 'Honorarios de consultores y auditores'),
       (102, 'Alquiler de oficinas', 5103, 0, 0, ''),
       (103, 'Pasajes aéreos', 5104, 0, 10, 'El 10 % de la tasa aeroportuaria no paga impuestos'),
       (104, 'Repuestos de equipos', 1104, 1, 0, 'Cada línea nombra el repuesto');

INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (21, 'Proveedores de servicios', 2101), (22, 'Impuestos bancarios por pagar', 2104),
       (23, 'Anticipos de clientes y préstamos recibidos', 2101);

INSERT INTO payPaymentsConfig (pkyPaymentsConfig, fldCopyDescription) VALUES (1, 1);

-- CXP-1 (500 dollars to Importadora Andina) is a rent without document.
INSERT INTO payAccountsPayableDetail (pkyAccountsPayableDetail, codAccountsPayable, codExpensesConcept,
    codDocumentType, fldAmount, fldInvoice, codItem, codImportDocument, fldAmountRedeemed)
VALUES (1, 1, 102, 6, 500, NULL, NULL, NULL, 0);

-- CXP-2: an audit of 1,000 Bs. by Importadora Andina, less 125 of IUE
-- (12.5 %) and 130 of RC-IVA (13 %) retained: 745 to pay.
INSERT INTO payAccountsPayable (pkyAccountsPayable, fldDocumentNumber, fldDate, fldPaymentDate, codConcept, codSupplier,
    codEmployee, codCurrency, codExchangeRate, fldTotal, fldBalance, fldParentComponent, cosComponentKey, fldIsPayed,
    codPendingTaxAccountEntry, codAccountEntry, codProductionProjection, fldBanking, fldContract, fldProductionPeriod,
    txtDescription)
VALUES (2, 'CXP-2', date('now', 'start of month'), date('now', 'start of month', '+15 days'), 21, 4, NULL, 1, 1,
    745, 745, NULL, NULL, 0, NULL, NULL, NULL, 0, '', '2000-01-01', 'Auditoría de la gestión pasada');
INSERT INTO payAccountsPayableDetail (pkyAccountsPayableDetail, codAccountsPayable, codExpensesConcept,
    codDocumentType, fldAmount, fldInvoice, codItem, codImportDocument, fldAmountRedeemed)
VALUES (2, 2, 101, 3, 1000, NULL, NULL, NULL, 0);
INSERT INTO txsRetentionDetail (pkyRetentionDetail, codAccountsPayableDetail, codAccountsPayable, codRetentionType,
    fldPercent, fldAmount)
VALUES (1, '2', 2, 1, 12.5, 125), (2, '2', 2, 101, 13, 130);
