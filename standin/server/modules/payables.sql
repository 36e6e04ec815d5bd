-- Payables: the accounts payable with their expense lines, the expense
-- concepts the lines name, and the payments configuration. The forms read
-- these tables by position, so the columns stand in the order the forms
-- rely on.

-- Accounts payable (FormAccountsPayable), 21 columns: the origin form's name
-- at 11 and its record at 12, the pending-VAT entry at 14, the entry at 15,
-- the production projection at 16 and its period at 19. Other forms
-- generate payables for their documents (discount notes, purchase orders,
-- bank taxes) and name themselves in fldParentComponent; a payable keyed by
-- hand names none.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('payAccountsPayable', 'Cuentas por Pagar', 'fldDocumentNumber', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('payAccountsPayable', 'pkyAccountsPayable', 'Código', 'Código de la cuenta por pagar', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('payAccountsPayable', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('payAccountsPayable', 'fldDate', 'Fecha', 'Fecha del documento', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('payAccountsPayable', 'fldPaymentDate', 'Fecha de Pago', 'Fecha en que se paga', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('payAccountsPayable', 'codConcept', 'Concepto', 'Concepto de la cuenta por pagar', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('payAccountsPayable', 'codSupplier', 'Empresa', 'Empresa acreedora', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('payAccountsPayable', 'codEmployee', 'Empleado', 'Empleado acreedor', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('payAccountsPayable', 'codCurrency', 'Moneda', 'Moneda del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('payAccountsPayable', 'codExchangeRate', 'Tipo de Cambio', 'Tipo de cambio del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('payAccountsPayable', 'fldTotal', 'Total', 'Importe del documento', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('payAccountsPayable', 'fldBalance', 'Saldo', 'Saldo por pagar', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('payAccountsPayable', 'fldParentComponent', 'Componente', 'Formulario que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('payAccountsPayable', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'VARCHAR', '100', 'NULL', '', 3, ''),
    ('payAccountsPayable', 'fldIsPayed', 'Cancelada', 'Pagada del todo', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('payAccountsPayable', 'codPendingTaxAccountEntry', 'Asiento IVA', 'Asiento del IVA pendiente', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('payAccountsPayable', 'codAccountEntry', 'Asiento', 'Asiento del documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('payAccountsPayable', 'codProductionProjection', 'Proyección', 'Proyección de producción', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('payAccountsPayable', 'fldBanking', 'Bancarizar', 'Se bancariza', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('payAccountsPayable', 'fldContract', 'Nro.Contrato', 'Contrato a bancarizar', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('payAccountsPayable', 'fldProductionPeriod', 'Periodo', 'Periodo de producción', 'TRUE', 'DATE', '', '''2000-01-01''', '', 8, ''),
    ('payAccountsPayable', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- The expense lines of a payable (FormAccountsPayableDetail), 9 columns: 2
-- the expense concept, 3 the document type ("1" an invoice of its own, "7"
-- one invoice for all such lines, "5" an air ticket, "4" an import
-- document, "3" retentions, "2" a later document, "6" none), 4 the amount,
-- 5 the invoice or air ticket made for the line, 6 the item of a concept
-- that controls items, 7 the import document and 8 the amount a later
-- document covered. Column 5 names either an invoice or a ticket, column 7
-- a document of a form delivered later: neither is a foreign key.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('payAccountsPayableDetail', 'Detalle de Cuentas por Pagar', 'pkyAccountsPayableDetail', 'pkyAccountsPayableDetail');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('payAccountsPayableDetail', 'pkyAccountsPayableDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('payAccountsPayableDetail', 'codAccountsPayable', 'Cuenta por Pagar', 'Cuenta por pagar de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable'),
    ('payAccountsPayableDetail', 'codExpensesConcept', 'Concepto de Gasto', 'Concepto de gasto de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('payAccountsPayableDetail', 'codDocumentType', 'Tipo de Documento', 'Documento que respalda la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'pchDocumentType'),
    ('payAccountsPayableDetail', 'fldAmount', 'Importe', 'Importe del gasto', 'FALSE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('payAccountsPayableDetail', 'fldInvoice', 'Factura', 'Factura o boleto aéreo de la línea', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('payAccountsPayableDetail', 'codItem', 'Item', 'Item del gasto', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('payAccountsPayableDetail', 'codImportDocument', 'Póliza', 'Póliza de importación de la línea', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('payAccountsPayableDetail', 'fldAmountRedeemed', 'Importe Posterior', 'Importe que cubrió el documento posterior', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, '');

-- The expense concepts (FormExpensesConcept): 2 the account the expense is
-- booked to, 3 whether a line of the concept names an item, 4 the percent
-- of the expense exempt from taxes. Codes up to 100 are the system's own
-- and may have no account. The person form joins the concepts with the
-- chart of accounts naming codAccount and fldName with their tables.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('payExpensesConcept', 'Conceptos de Gasto', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('payExpensesConcept', 'pkyExpensesConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('payExpensesConcept', 'fldName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('payExpensesConcept', 'codAccount', 'Cuenta', 'Cuenta del gasto', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('payExpensesConcept', 'fldItemControl', 'Controla Item', 'Las líneas del concepto nombran un item', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('payExpensesConcept', 'fldExempt', 'Exento', 'Porcentaje exento de impuestos', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('payExpensesConcept', 'txtDescription', 'Descripción', 'Descripción del concepto', 'TRUE', 'TEXT', '500', '''''', '', 5, '');

-- The payments configuration (FormPaymentsConfig, outside the client):
-- whether a payment of a single payable takes its description.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('payPaymentsConfig', 'Configuración de Pagos', 'pkyPaymentsConfig', 'pkyPaymentsConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('payPaymentsConfig', 'pkyPaymentsConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('payPaymentsConfig', 'fldCopyDescription', 'Copiar Glosa', 'El pago de una sola cuenta toma su glosa', 'TRUE', 'TINYINT', '', '0', '', 12, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormAccountsPayable', 'ModulePayables', 3, 'payAccountsPayable', ''),
    ('FormAccountsPayableDetail', 'ModulePayables', 6, 'payAccountsPayableDetail', 'FormAccountsPayable'),
    ('FormExpensesConcept', 'ModulePayables', 5, 'payExpensesConcept', ''),
    ('FormPaymentsConfig', 'ModulePayables', 0, 'payPaymentsConfig', '');

-- A payable reads its concepts' accounts and exemptions, its supplier, the
-- invoices its lines booked and the payments made on it, and its save
-- generates its entry with its lines' shares and the purchase invoice,
-- import document or air ticket its lines book.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormAccountsPayable', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'purchase invoice')
UNION ALL
SELECT 'FormAccountsPayable', column1, column2
FROM (VALUES ('pchImportDocument', 0), ('pchImportDocument', 1), ('txsTicket', 0), ('txsTicket', 1),
             ('txsPurchasesLedger', 0), ('payPayment', 0), ('payPaymentDetail', 0),
             ('payExpensesConcept', 0), ('payAccountsPayableConcept', 0), ('agnCompany', 0));

-- Indexes: what forms order and look records up by (names, numbers, dates,
-- a document's lines by its key), so that no read sorts or scans the table.
CREATE INDEX payAccountsPayableNumber ON payAccountsPayable (fldDocumentNumber);
CREATE INDEX payAccountsPayableDate ON payAccountsPayable (fldDate);
CREATE INDEX payAccountsPayableDetailPayable ON payAccountsPayableDetail (codAccountsPayable);

-- Guards: what a save consumes, enforced here whatever the client read
-- (a balance gone below zero by half a cent or more, as in documents.sql).

-- A payable is not paid beyond its balance.
CREATE TRIGGER guard_payAccountsPayable_balance BEFORE UPDATE OF fldBalance ON payAccountsPayable
WHEN OLD.sysEnabled <> 0 AND NEW.fldBalance < OLD.fldBalance AND round(NEW.fldBalance, 2) < 0
BEGIN SELECT RAISE(ABORT, 'la cuenta por pagar ya no tiene saldo suficiente: vuelva a cargar'); END;

-- An annulled payable is not paid.
CREATE TRIGGER guard_payAccountsPayable_annulled BEFORE UPDATE OF fldBalance ON payAccountsPayable
WHEN OLD.sysEnabled = 0 AND NEW.sysEnabled = 0 AND NEW.fldBalance < OLD.fldBalance
BEGIN SELECT RAISE(ABORT, 'la cuenta por pagar fue anulada: vuelva a cargar'); END;

-- A payable with payments standing is not annulled; a payment that the
-- payable's own origin made with it (a purchase paid in cash, a bank tax)
-- goes with the origin's annulment.
CREATE TRIGGER guard_payAccountsPayable_payments BEFORE UPDATE OF sysEnabled ON payAccountsPayable
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0
    AND EXISTS (SELECT 1 FROM payPaymentDetail AS line JOIN payPayment AS payment
                    ON payment.pkyPayment = line.codPayment
                WHERE line.codAccountsPayable = OLD.pkyAccountsPayable AND line.sysEnabled <> 0
                    AND payment.sysEnabled <> 0
                    AND NOT (OLD.fldParentComponent IS NOT NULL
                             AND payment.fldParentComponent IS OLD.fldParentComponent
                             AND payment.cosComponentKey IS OLD.cosComponentKey))
BEGIN SELECT RAISE(ABORT, 'la cuenta por pagar ya tiene pagos: anule primero los pagos'); END;

-- A payable is marked paid exactly when its stored balance is gone.
CREATE TRIGGER guard_payAccountsPayable_paid AFTER UPDATE OF fldBalance, fldIsPayed ON payAccountsPayable
WHEN NEW.fldIsPayed IS NOT (round(NEW.fldBalance, 2) <= 0)
BEGIN
    UPDATE payAccountsPayable SET fldIsPayed = (round(NEW.fldBalance, 2) <= 0)
    WHERE pkyAccountsPayable = NEW.pkyAccountsPayable;
END;

-- A line's later invoice is posted once: a line no longer waiting for its
-- document takes no other invoice.
CREATE TRIGGER guard_payAccountsPayableDetail_postedOnce BEFORE UPDATE OF fldInvoice ON payAccountsPayableDetail
WHEN OLD.codDocumentType <> 2 AND OLD.fldInvoice IS NOT NULL AND NEW.fldInvoice IS NOT NULL
     AND NEW.fldInvoice <> OLD.fldInvoice
BEGIN SELECT RAISE(ABORT, 'la factura posterior de la línea ya fue registrada: vuelva a cargar la cuenta por pagar'); END;

-- The later invoices of a line cover at most its amount: what two tills
-- post of it adds up on the server.
CREATE TRIGGER guard_payAccountsPayableDetail_coveredOnce BEFORE UPDATE OF fldAmountRedeemed ON payAccountsPayableDetail
WHEN NEW.fldAmountRedeemed > OLD.fldAmountRedeemed AND round(NEW.fldAmountRedeemed - NEW.fldAmount, 2) > 0
BEGIN SELECT RAISE(ABORT, 'las facturas posteriores de la línea ya cubren su importe: vuelva a cargar la cuenta por pagar'); END;

-- A line of an annulled payable takes no later invoice: the posting of a
-- window that read the payable before another user annulled it.
CREATE TRIGGER guard_payAccountsPayableDetail_annulledPayable
BEFORE UPDATE OF fldInvoice, fldAmountRedeemed ON payAccountsPayableDetail
WHEN (NEW.fldInvoice IS NOT OLD.fldInvoice AND NEW.fldInvoice IS NOT NULL
      OR NEW.fldAmountRedeemed > OLD.fldAmountRedeemed)
    AND EXISTS (SELECT 1 FROM payAccountsPayable
                WHERE pkyAccountsPayable = NEW.codAccountsPayable AND sysEnabled = 0)
BEGIN SELECT RAISE(ABORT, 'la cuenta por pagar fue anulada: vuelva a cargar'); END;
