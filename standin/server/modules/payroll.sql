-- Payroll: the monthly salary payroll with one line per employee, the
-- fixed discounts and contributions it owes, and the links to the payables
-- its closing generated. The forms read these tables by column position:
-- the columns stand in the order they rely on.

-- The seniority percent by whole years of service (the key), answered as
-- "Percent" by the stand-in FormSeniorityBonus.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSeniorityBonus', 'Bono de Antigüedad', 'fldPercent', 'pkySeniorityBonus');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSeniorityBonus', 'pkySeniorityBonus', 'Años', 'Años de servicio', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSeniorityBonus', 'fldPercent', 'Porcentaje', 'Porcentaje de tres salarios mínimos', 'FALSE', 'DECIMAL', '6,2', '0', '', 6, '');

-- The payroll: closed at column 4; the six settings copied in when its
-- employees were loaded at the end.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('hrsSalaryPayroll', 'Planilla de Sueldos', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryPayroll', 'pkySalaryPayroll', 'Código', 'Código de la planilla', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryPayroll', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldPeriod', 'Periodo', 'Mes que paga la planilla', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSalaryPayroll', 'fldDate', 'Fecha', 'Último día del mes', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSalaryPayroll', 'fldClosed', 'Cerrada', 'La planilla está cerrada y contabilizada', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsSalaryPayroll', 'fldPreviousDate', 'Fecha Mes Anterior', 'Último día del mes anterior', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSalaryPayroll', 'codCompanyBranch', 'Sucursal', 'Sucursal de los empleados', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsSalaryPayroll', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('hrsSalaryPayroll', 'codAccountEntry', 'Asiento', 'Asiento de la planilla', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('hrsSalaryPayroll', 'txtDescription', 'Glosa', 'Glosa de la planilla', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('hrsSalaryPayroll', 'fldMinimumWage', 'Salario Mínimo', 'Salario mínimo', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldTaxableWage', 'Renta Imponible', 'Mínimo no imponible', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldManWorkingHours', 'Horas Hombre', 'Horas del periodo de trabajo para hombre', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldManWorkingDays', 'Días Hombre', 'Días del periodo de trabajo para hombre', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldWomanWorkingHours', 'Horas Mujer', 'Horas del periodo de trabajo para mujer', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldWomanWorkingDays', 'Días Mujer', 'Días del periodo de trabajo para mujer', 'TRUE', 'VARCHAR', '20', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryPayrollDetail', 'Detalle de Planilla de Sueldos', 'pkySalaryPayrollDetail', 'pkySalaryPayrollDetail');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryPayrollDetail', 'pkySalaryPayrollDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryPayrollDetail', 'codSalaryPayroll', 'Planilla', 'Planilla de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsSalaryPayroll'),
    ('hrsSalaryPayrollDetail', 'codEmployee', 'Empleado', 'Empleado de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsSalaryPayrollDetail', 'codCity', 'Ciudad', 'Ciudad del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCity'),
    ('hrsSalaryPayrollDetail', 'codCompanyBranch', 'Sucursal', 'Sucursal del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsSalaryPayrollDetail', 'codJob', 'Cargo', 'Cargo del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsJob'),
    ('hrsSalaryPayrollDetail', 'fldHealthFund', 'Caja de Salud', 'Caja de salud del empleado', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSalaryPayrollDetail', 'fldDocumentNumber', 'C.I.', 'Documento de identidad', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSalaryPayrollDetail', 'fldMonthsOfService', 'Meses', 'Meses de servicio', 'TRUE', 'INTEGER', '', '0', '', 4, ''),
    ('hrsSalaryPayrollDetail', 'fldHiringDate', 'Ingreso', 'Fecha de ingreso', 'TRUE', 'VARCHAR', '10', '''''', '', 3, ''),
    ('hrsSalaryPayrollDetail', 'codMaritalStatus', 'Estado Civil', 'Estado civil del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnMaritalStatus'),
    ('hrsSalaryPayrollDetail', 'fldTaxesForm', 'Form. RC IVA', 'IVA declarado en el formulario', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSalaryPayrollDetail', 'fldWorkedDays', 'Días Trab.', 'Días trabajados', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVacation', 'Vacación', 'Días de vacación', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldAbsences', 'Faltas', 'Días de falta', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSundayAbsences', 'Dom. Faltas', 'Domingos de falta', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSick', 'Baja Médica', 'Días de baja médica', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldOther', 'Otros', 'Otros días', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldBasicSalary', 'Haber Básico', 'Haber básico mensual', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldExtraHours', 'Hrs. Extra', 'Horas extra', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldExtraHoursPay', 'Pago Hrs. Extra', 'Pago de las horas extra', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldChargeHours', 'Hrs. Recargo', 'Horas de recargo', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldChargeHoursPay', 'Pago Recargo', 'Pago de las horas de recargo', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSundayHours', 'Hrs. Dominicales', 'Horas dominicales', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSundayHoursPay', 'Pago Dominicales', 'Pago de las horas dominicales', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldExtraordinaryHours', 'Hrs. Extraord.', 'Horas extraordinarias', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldExtraordinaryHoursPay', 'Pago Extraord.', 'Pago de las horas extraordinarias', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldHolidayHours', 'Hrs. Feriado', 'Horas en feriado', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldHolidayHoursPay', 'Pago Feriado', 'Pago de las horas en feriado', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldBonuses', 'Bonos', 'Bonos del mes', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSeniorityBonus', 'Bono Antigüedad', 'Bono de antigüedad', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldTotalEarned', 'Total Ganado', 'Total ganado', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldContributions', 'Aportes', 'Aportes laborales', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldDiscounts', 'Descuentos', 'Otros descuentos', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldAbsenceDiscount', 'Desc. Faltas', 'Descuento por faltas', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSolidarity', 'Aporte Solidario', 'Aporte nacional solidario', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVATBroughtForward', 'Saldo RC IVA Ant.', 'Saldo de crédito fiscal del mes anterior', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVATUpdate', 'Actualización', 'Actualización del saldo', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVATCarriedForward', 'Saldo RC IVA', 'Saldo de crédito fiscal para el mes siguiente', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVATWithheld', 'RC IVA', 'RC IVA retenido', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldNetPay', 'Líquido Pagable', 'Líquido pagable', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, '');

-- The fixed discounts and contributions a closed payroll owes: the concept
-- key is "<payment concept>-<company>".
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryPayrollFixedDiscounts', 'Descuentos Fijos de Planilla', 'fldConcept', 'fldConcept');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryPayrollFixedDiscounts', 'pkySalaryPayrollFixedDiscounts', 'Código', 'Código del descuento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryPayrollFixedDiscounts', 'codSalaryPayroll', 'Planilla', 'Planilla del descuento', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsSalaryPayroll'),
    ('hrsSalaryPayrollFixedDiscounts', 'codEmployee', 'Empleado', 'Empleado del descuento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsSalaryPayrollFixedDiscounts', 'fldConcept', 'Concepto', 'Concepto y empresa del descuento', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('hrsSalaryPayrollFixedDiscounts', 'fldAmount', 'Monto', 'Monto del descuento', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, '');

-- The payables a closed payroll generated, one link each.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryPayrollAccountsPayable', 'Cuentas por Pagar de Planilla', 'codAccountsPayable', 'codAccountsPayable');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryPayrollAccountsPayable', 'pkySalaryPayrollAccountsPayable', 'Código', 'Código del vínculo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryPayrollAccountsPayable', 'codSalaryPayroll', 'Planilla', 'Planilla que generó la cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsSalaryPayroll'),
    ('hrsSalaryPayrollAccountsPayable', 'codAccountsPayable', 'Cuenta por Pagar', 'Cuenta por pagar generada', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable');

-- The monthly sheets a closed payroll's lines were computed from, one row
-- each: the sheet's table and key. The server marks them used as the rows
-- arrive and frees them when the payroll is annulled (guards below).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryPayrollSheets', 'Planillas Usadas por la Planilla', 'codSheet', 'codSheet');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryPayrollSheets', 'pkySalaryPayrollSheets', 'Código', 'Código del vínculo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryPayrollSheets', 'codSalaryPayroll', 'Planilla', 'Planilla que usó la hoja', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsSalaryPayroll'),
    ('hrsSalaryPayrollSheets', 'fldSheetTable', 'Tabla', 'Tabla de la planilla usada', 'FALSE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('hrsSalaryPayrollSheets', 'codSheet', 'Planilla Usada', 'Código de la planilla usada', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 4, '');

-- The employees' monthly tax forms and their lines, each an employee's VAT
-- of the month; used at column 5. The lines are written by the stand-in
-- FormTaxesFormDetail.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('hrsTaxesForm', 'Formulario de Impuestos', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsTaxesForm', 'pkyTaxesForm', 'Código', 'Código del formulario', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsTaxesForm', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsTaxesForm', 'fldDate', 'Fecha', 'Fecha del formulario', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsTaxesForm', 'fldPeriod', 'Periodo', 'Mes que declara el formulario', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsTaxesForm', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('hrsTaxesForm', 'fldUsed', 'Usada', 'Una planilla de sueldos ya lo usó', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsTaxesForm', 'txtDescription', 'Glosa', 'Glosa del formulario', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsTaxesFormDetail', 'Detalle de Formulario de Impuestos', 'codEmployee', 'codEmployee');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsTaxesFormDetail', 'pkyTaxesFormDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsTaxesFormDetail', 'codTaxesForm', 'Formulario', 'Formulario de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsTaxesForm'),
    ('hrsTaxesFormDetail', 'codEmployee', 'Empleado', 'Empleado que declara', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsTaxesFormDetail', 'fldVAT', 'IVA', 'IVA declarado', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, '');

-- The concepts of bonuses and discounts: the account at column 1, the fixed
-- flag at 3, the discount flag at 4 and the fixed amount at 5.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsBonusDiscountConcept', 'Concepto de Bono o Descuento', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsBonusDiscountConcept', 'pkyBonusDiscountConcept', 'Código', 'Código del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsBonusDiscountConcept', 'codAccount', 'Cuenta', 'Cuenta del concepto', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('hrsBonusDiscountConcept', 'fldName', 'Nombre', 'Nombre del concepto', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('hrsBonusDiscountConcept', 'fldIsFixed', 'Fijo', 'Monto fijo (si no, variable)', 'TRUE', 'TINYINT', '', '1', '', 12, ''),
    ('hrsBonusDiscountConcept', 'fldIsDiscount', 'Descuento', 'Descuento (si no, bono)', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsBonusDiscountConcept', 'fldAmount', 'Monto', 'Monto fijo', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, '');

-- The monthly sheets of bonuses and discounts and their lines, an amount of
-- one concept for one employee; used at column 5. The lines are written by
-- the stand-in FormBonusDiscountDetail.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('hrsBonusDiscount', 'Bonos y Descuentos', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsBonusDiscount', 'pkyBonusDiscount', 'Código', 'Código de la planilla', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsBonusDiscount', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsBonusDiscount', 'fldDate', 'Fecha', 'Fecha de la planilla', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsBonusDiscount', 'fldPeriod', 'Periodo', 'Mes que cubre la planilla', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsBonusDiscount', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('hrsBonusDiscount', 'fldUsed', 'Usada', 'Una planilla de sueldos ya la usó', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsBonusDiscount', 'txtDescription', 'Glosa', 'Glosa de la planilla', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsBonusDiscountDetail', 'Detalle de Bonos y Descuentos', 'codEmployee', 'codEmployee');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsBonusDiscountDetail', 'pkyBonusDiscountDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsBonusDiscountDetail', 'codBonusDiscount', 'Planilla', 'Planilla de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsBonusDiscount'),
    ('hrsBonusDiscountDetail', 'codEmployee', 'Empleado', 'Empleado de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsBonusDiscountDetail', 'codConcept', 'Concepto', 'Concepto de bono o descuento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsBonusDiscountConcept'),
    ('hrsBonusDiscountDetail', 'fldAmount', 'Monto', 'Monto de la línea', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, '');

-- The fixed discounts and contributions: the fixed flag at column 5 and the
-- labour flag at 6 (else an employer contribution); the salary concept (1
-- to 5) says on what a percentage is computed.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsFixedDiscounts', 'Descuentos Fijos', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsFixedDiscounts', 'pkyFixedDiscounts', 'Código', 'Código del descuento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsFixedDiscounts', 'fldName', 'Nombre', 'Nombre del descuento', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('hrsFixedDiscounts', 'codPaymentConcept', 'Concepto CxP', 'Concepto de la cuenta por pagar', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('hrsFixedDiscounts', 'codCompany', 'Empresa', 'Empresa que recibe el descuento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompany'),
    ('hrsFixedDiscounts', 'codPayrollConcept', 'Base de Cálculo', 'Concepto de salario sobre el que se calcula', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsPayrollConcept'),
    ('hrsFixedDiscounts', 'fldIsFixed', 'Fijo', 'Monto fijo (si no, porcentaje)', 'TRUE', 'TINYINT', '', '1', '', 12, ''),
    ('hrsFixedDiscounts', 'fldIsLaboral', 'Laboral', 'Aporte laboral (si no, patronal)', 'TRUE', 'TINYINT', '', '1', '', 12, ''),
    ('hrsFixedDiscounts', 'fldAmount', 'Monto o Porcentaje', 'Monto fijo o porcentaje', 'TRUE', 'DECIMAL', '16,4', '0', '', 6, ''),
    ('hrsFixedDiscounts', 'fldNonTaxableMin', 'Mín. No Imponible', 'Tope de la base de cálculo', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsFixedDiscounts', 'fldFormat', 'Formato', 'Formato: 0 ninguno, 1 previsión, 2 futuro', 'TRUE', 'TINYINT', 'UNSIGNED', '0', '', 4, '');

-- The fixed discounts of each employee, saved with the person.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsDiscountException', 'Descuentos Fijos del Empleado', 'codFixedDiscount', 'codFixedDiscount');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsDiscountException', 'pkyDiscountException', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsDiscountException', 'codEmployee', 'Empleado', 'Empleado del descuento', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('hrsDiscountException', 'codFixedDiscount', 'Descuento Fijo', 'Descuento fijo que se aplica', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsFixedDiscounts');

-- The kinds of special bonus, offered by the stand-in FormSpecialBonusType.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSpecialBonusType', 'Tipo de Bono Anual', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSpecialBonusType', 'pkySpecialBonusType', 'Código', 'Código del tipo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSpecialBonusType', 'fldName', 'Nombre', 'Nombre del tipo de bono', 'FALSE', 'VARCHAR', '60', '''''', '', 3, '');

-- The special bonus: a payroll of one bonus over a period of months, closed
-- at column 5; the six settings copied in when its employees were loaded
-- at the end.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('hrsSpecialBonus', 'Bonos Anuales', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSpecialBonus', 'pkySpecialBonus', 'Código', 'Código del bono', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSpecialBonus', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSpecialBonus', 'codType', 'Tipo', 'Tipo de bono', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsSpecialBonusType'),
    ('hrsSpecialBonus', 'fldDate', 'Fecha', 'Último día del periodo final', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSpecialBonus', 'fldSeniorityDate', 'Fecha de Antigüedad', 'Fecha hasta la que se cuenta la antigüedad', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSpecialBonus', 'fldClosed', 'Cerrado', 'El bono está cerrado y contabilizado', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsSpecialBonus', 'fldStartPeriod', 'Periodo Inicial', 'Primer mes que cubre el bono', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSpecialBonus', 'fldEndPeriod', 'Periodo Final', 'Último mes que cubre el bono', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSpecialBonus', 'codCompanyBranch', 'Sucursal', 'Sucursal de los empleados', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsSpecialBonus', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('hrsSpecialBonus', 'codAccountEntry', 'Asiento', 'Asiento del bono', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('hrsSpecialBonus', 'txtDescription', 'Glosa', 'Glosa del bono', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('hrsSpecialBonus', 'fldMinimumWage', 'Salario Mínimo', 'Salario mínimo', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSpecialBonus', 'fldTaxableWage', 'Renta Imponible', 'Mínimo no imponible', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSpecialBonus', 'fldManWorkingHours', 'Horas Hombre', 'Horas del periodo de trabajo para hombre', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSpecialBonus', 'fldManWorkingDays', 'Días Hombre', 'Días del periodo de trabajo para hombre', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSpecialBonus', 'fldWomanWorkingHours', 'Horas Mujer', 'Horas del periodo de trabajo para mujer', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSpecialBonus', 'fldWomanWorkingDays', 'Días Mujer', 'Días del periodo de trabajo para mujer', 'TRUE', 'VARCHAR', '20', '''''', '', 3, '');

-- The bonus's lines, written by the stand-in FormSpecialBonusDetail in the
-- payroll lines' layout: the employee at column 2, the VAT balances brought
-- and carried forward at 36 and 38, the bonus at 31 and its net at 40.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSpecialBonusDetail', 'Detalle de Bono Anual', 'pkySpecialBonusDetail', 'pkySpecialBonusDetail');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
SELECT 'hrsSpecialBonusDetail',
       CASE fldName WHEN 'pkySalaryPayrollDetail' THEN 'pkySpecialBonusDetail'
                    WHEN 'codSalaryPayroll' THEN 'codSpecialBonus' ELSE fldName END,
       CASE fldName WHEN 'codSalaryPayroll' THEN 'Bono' ELSE fldAlias END,
       CASE fldName WHEN 'codSalaryPayroll' THEN 'Bono de la línea' ELSE fldToolTip END,
       fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat,
       CASE fldName WHEN 'codSalaryPayroll' THEN 'hrsSpecialBonus' ELSE fldForeignTable END
FROM sysColumn WHERE fldTable = 'hrsSalaryPayrollDetail' ORDER BY pkyColumn;

-- The payables a closed bonus generated, one link each.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSpecialBonusAccountsPayable', 'Cuentas por Pagar de Bono Anual', 'codAccountsPayable', 'codAccountsPayable');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSpecialBonusAccountsPayable', 'pkySpecialBonusAccountsPayable', 'Código', 'Código del vínculo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSpecialBonusAccountsPayable', 'codSpecialBonus', 'Bono', 'Bono que generó la cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsSpecialBonus'),
    ('hrsSpecialBonusAccountsPayable', 'codAccountsPayable', 'Cuenta por Pagar', 'Cuenta por pagar generada', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable');

-- The salary reimbursement sheets: the flags at 7 to 9 say whether the
-- basic, seniority and production amounts are percentages.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('hrsSalaryReimbursement', 'Planilla de Reintegro', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryReimbursement', 'pkySalaryReimbursement', 'Código', 'Código de la planilla', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryReimbursement', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSalaryReimbursement', 'fldDate', 'Fecha', 'Fecha de la planilla', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSalaryReimbursement', 'fldInitMonth', 'Mes Inicial', 'Primer mes que cubre', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSalaryReimbursement', 'fldEndMonth', 'Mes Final', 'Último mes que cubre', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSalaryReimbursement', 'codCompanyBranch', 'Sucursal', 'Sucursal de los empleados', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsSalaryReimbursement', 'fldClosed', 'Cerrada', 'La planilla está cerrada', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsSalaryReimbursement', 'fldBasicPercent', 'Básico %', 'Los básicos son porcentajes', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsSalaryReimbursement', 'fldSeniorityPercent', 'Antigüedad %', 'Las antigüedades son porcentajes', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsSalaryReimbursement', 'fldProductionPercent', 'Producción %', 'Las producciones son porcentajes', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsSalaryReimbursement', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('hrsSalaryReimbursement', 'codAccountEntry', 'Asiento', 'Asiento de la planilla', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('hrsSalaryReimbursement', 'txtDescription', 'Glosa', 'Glosa de la planilla', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

-- The reimbursement's lines: the amounts of one employee and the movement
-- that raised his basic salary.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryReimbursementDetail', 'Detalle de Planilla de Reintegro', 'codEmployee', 'codEmployee');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryReimbursementDetail', 'pkySalaryReimbursementDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryReimbursementDetail', 'codSalaryReimbursement', 'Planilla', 'Planilla de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsSalaryReimbursement'),
    ('hrsSalaryReimbursementDetail', 'codEmployee', 'Empleado', 'Empleado de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsSalaryReimbursementDetail', 'fldBasic', 'Básico', 'Aumento del básico', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryReimbursementDetail', 'fldSeniority', 'Antigüedad', 'Reintegro de antigüedad', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryReimbursementDetail', 'fldProduction', 'Producción', 'Reintegro de producción', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryReimbursementDetail', 'codEmployeeMovement', 'Mov.Empleado', 'Movimiento que subió el básico', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsEmployeeMovement');

-- The sellers' commissions per item, saved with the person; the item's
-- name is the second foreign table's (T2.fldName).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalesCommission', 'Comisiones', 'codItem', 'codItem');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalesCommission', 'pkySalesCommission', 'Código', 'Código de la comisión', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalesCommission', 'codEmployee', 'Vendedor', 'Vendedor de la comisión', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'agnPerson'),
    ('hrsSalesCommission', 'codItem', 'Item', 'Item vendido', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'invItem'),
    ('hrsSalesCommission', 'fldCommission', 'Comisión (%)', 'Porcentaje de comisión del item', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormSalaryPayroll', 'ModuleHumanResources', 3, 'hrsSalaryPayroll', ''),
    ('FormSalaryPayrollDetail', 'ModuleHumanResources', 6, 'hrsSalaryPayrollDetail', 'FormSalaryPayroll'),
    ('FormSalaryPayrollFixedDiscounts', 'ModuleHumanResources', 6, 'hrsSalaryPayrollFixedDiscounts', 'FormSalaryPayroll'),
    ('FormSalaryPayrollAccountsPayable', 'ModuleHumanResources', 6, 'hrsSalaryPayrollAccountsPayable', 'FormSalaryPayroll'),
    ('FormSalaryPayrollSheets', 'ModuleHumanResources', 6, 'hrsSalaryPayrollSheets', 'FormSalaryPayroll'),
    ('FormSeniorityBonus', 'ModuleHumanResources', 5, 'hrsSeniorityBonus', ''),
    ('FormTaxesForm', 'ModuleHumanResources', 3, 'hrsTaxesForm', ''),
    ('FormTaxesFormDetail', 'ModuleHumanResources', 6, 'hrsTaxesFormDetail', 'FormTaxesForm'),
    ('FormBonusDiscountConcept', 'ModuleHumanResources', 5, 'hrsBonusDiscountConcept', ''),
    ('FormBonusDiscount', 'ModuleHumanResources', 3, 'hrsBonusDiscount', ''),
    ('FormBonusDiscountDetail', 'ModuleHumanResources', 6, 'hrsBonusDiscountDetail', 'FormBonusDiscount'),
    ('FormFixedDiscounts', 'ModuleHumanResources', 5, 'hrsFixedDiscounts', ''),
    ('FormDiscountException', 'ModuleHumanResources', 6, 'hrsDiscountException', 'FormPerson'),
    ('FormSpecialBonusType', 'ModuleHumanResources', 5, 'hrsSpecialBonusType', ''),
    ('FormSpecialBonus', 'ModuleHumanResources', 3, 'hrsSpecialBonus', ''),
    ('FormSpecialBonusDetail', 'ModuleHumanResources', 6, 'hrsSpecialBonusDetail', 'FormSpecialBonus'),
    ('FormSpecialBonusAccountsPayable', 'ModuleHumanResources', 6, 'hrsSpecialBonusAccountsPayable', 'FormSpecialBonus'),
    ('FormSalaryReimbursement', 'ModuleHumanResources', 3, 'hrsSalaryReimbursement', ''),
    ('FormSalaryReimbursementDetail', 'ModuleHumanResources', 6, 'hrsSalaryReimbursementDetail', 'FormSalaryReimbursement'),
    ('FormSalesCommission', 'ModuleHumanResources', 6, 'hrsSalesCommission', 'FormPerson');

-- The salary payroll reads its employees with their salaries and movements,
-- the month's worked time, taxes and bonus sheets, the fixed discounts, the
-- payables it takes up and their concepts, and its save generates its
-- entry, the payables of its contributions and salaries, and the employees'
-- tax credit balance.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormSalaryPayroll', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'payable')
UNION ALL
SELECT 'FormSalaryPayroll', column1, column2
FROM (VALUES ('agnPerson', 0), ('agnPerson', 1), ('hrsWorkedTime', 0), ('hrsWorkedTimeDetail', 0),
             ('hrsTaxesForm', 0), ('hrsTaxesFormDetail', 0), ('hrsBonusDiscount', 0),
             ('hrsBonusDiscountDetail', 0), ('hrsEmployeeMovement', 0), ('hrsFixedDiscounts', 0),
             ('payAccountsPayable', 0), ('payAccountsPayableConcept', 0));

-- A special bonus reads its employees with their salaries, the payrolls
-- after it and the payables it takes up, and its save generates its entry,
-- its payables and the employees' tax credit balance.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormSpecialBonus', fldTable, fldWrite FROM accGeneratedRecord
WHERE fldRecord IN ('entry', 'entry shares', 'payable')
UNION ALL
SELECT 'FormSpecialBonus', column1, column2
FROM (VALUES ('agnPerson', 0), ('agnPerson', 1), ('hrsSalaryPayroll', 0), ('hrsSalaryPayrollDetail', 0),
             ('hrsEmployeeMovement', 0), ('payAccountsPayable', 0), ('payAccountsPayableConcept', 0));

-- A salary reimbursement reads the employees and their raises, and its save
-- generates their new salaries and the movements that record them.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
SELECT 'FormSalaryReimbursement', column1, column2
FROM (VALUES ('agnPerson', 0), ('agnPerson', 1), ('hrsEmployeeMovement', 0), ('hrsEmployeeMovement', 1));

-- The monthly sheets read their employees and concepts.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormBonusDiscount', 'hrsBonusDiscountConcept', 0), ('FormBonusDiscount', 'agnPerson', 0),
       ('FormTaxesForm', 'agnPerson', 0);

-- Guards: what a save consumes, enforced here whatever the client read

-- The sheets that a closed payroll in force stands on.
CREATE VIEW hrsSalaryPayrollSheetsInUse AS
SELECT T1.fldSheetTable, T1.codSheet, T1.codSalaryPayroll
FROM hrsSalaryPayrollSheets AS T1 JOIN hrsSalaryPayroll AS T2 ON T2.pkySalaryPayroll = T1.codSalaryPayroll
WHERE T2.sysEnabled <> 0 AND T2.fldClosed = 1;

-- guard_hrsSalaryPayroll_closedOnce: a closed payroll is posted once; none of its figures changes afterwards.
CREATE TRIGGER guard_hrsSalaryPayroll_closedOnce
BEFORE UPDATE OF fldDocumentNumber, fldPeriod, fldDate, fldClosed, fldPreviousDate, codCompanyBranch, codExchangeRate,
    txtDescription, fldMinimumWage, fldTaxableWage, fldManWorkingHours, fldManWorkingDays, fldWomanWorkingHours,
    fldWomanWorkingDays ON hrsSalaryPayroll
WHEN OLD.fldClosed = 1
BEGIN SELECT RAISE(ABORT, 'la planilla de sueldos ya fue cerrada: vuelva a cargarla'); END;
-- guard_hrsSalaryPayroll_entryOnce: the entry of a closed payroll is linked once.
CREATE TRIGGER guard_hrsSalaryPayroll_entryOnce BEFORE UPDATE OF codAccountEntry ON hrsSalaryPayroll
WHEN OLD.codAccountEntry IS NOT NULL AND NEW.codAccountEntry IS NOT OLD.codAccountEntry
BEGIN SELECT RAISE(ABORT, 'la planilla de sueldos ya fue cerrada con su asiento: vuelva a cargarla'); END;

-- guard_hrsSpecialBonus_closedOnce: a closed special bonus is posted once; none of its figures changes afterwards.
CREATE TRIGGER guard_hrsSpecialBonus_closedOnce
BEFORE UPDATE OF fldDocumentNumber, codType, fldDate, fldSeniorityDate, fldClosed, fldStartPeriod, fldEndPeriod,
    codCompanyBranch, codExchangeRate, txtDescription, fldMinimumWage, fldTaxableWage, fldManWorkingHours,
    fldManWorkingDays, fldWomanWorkingHours, fldWomanWorkingDays ON hrsSpecialBonus
WHEN OLD.fldClosed = 1
BEGIN SELECT RAISE(ABORT, 'el bono anual ya fue cerrado: vuelva a cargarlo'); END;
-- guard_hrsSpecialBonus_entryOnce: the entry of a closed special bonus is linked once.
CREATE TRIGGER guard_hrsSpecialBonus_entryOnce BEFORE UPDATE OF codAccountEntry ON hrsSpecialBonus
WHEN OLD.codAccountEntry IS NOT NULL AND NEW.codAccountEntry IS NOT OLD.codAccountEntry
BEGIN SELECT RAISE(ABORT, 'el bono anual ya fue cerrado con su asiento: vuelva a cargarlo'); END;

-- guard_hrsSalaryPayroll_onePerMonth: one payroll in force per branch and month; one of every branch (no
-- branch) counts for each branch.
CREATE TRIGGER guard_hrsSalaryPayroll_onePerMonth BEFORE INSERT ON hrsSalaryPayroll
WHEN NEW.sysEnabled <> 0 AND EXISTS (
    SELECT 1 FROM hrsSalaryPayroll AS T1
    WHERE T1.sysEnabled <> 0 AND substr(T1.fldPeriod, 1, 7) = substr(NEW.fldPeriod, 1, 7)
      AND (IFNULL(T1.codCompanyBranch, 0) IN (0, '') OR IFNULL(NEW.codCompanyBranch, 0) IN (0, '')
           OR T1.codCompanyBranch = NEW.codCompanyBranch))
BEGIN SELECT RAISE(ABORT, 'ya existe una planilla de sueldos de esa sucursal y mes: ábrala, o anúlela antes de hacer otra'); END;
-- guard_hrsSalaryPayroll_onePerMonthChanged: the same when a payroll changes month or branch, or comes back in force.
CREATE TRIGGER guard_hrsSalaryPayroll_onePerMonthChanged
BEFORE UPDATE OF fldPeriod, codCompanyBranch, sysEnabled ON hrsSalaryPayroll
WHEN NEW.sysEnabled <> 0 AND EXISTS (
    SELECT 1 FROM hrsSalaryPayroll AS T1
    WHERE T1.pkySalaryPayroll <> NEW.pkySalaryPayroll AND T1.sysEnabled <> 0
      AND substr(T1.fldPeriod, 1, 7) = substr(NEW.fldPeriod, 1, 7)
      AND (IFNULL(T1.codCompanyBranch, 0) IN (0, '') OR IFNULL(NEW.codCompanyBranch, 0) IN (0, '')
           OR T1.codCompanyBranch = NEW.codCompanyBranch))
BEGIN SELECT RAISE(ABORT, 'ya existe una planilla de sueldos de esa sucursal y mes: ábrala, o anúlela antes de hacer otra'); END;

-- guard_hrsSalaryPayroll_laterBalances: an annulled payroll gives back the VAT credit balances its lines carried,
-- so it stays while a later closed payroll of its employees stands on them.
CREATE TRIGGER guard_hrsSalaryPayroll_laterBalances BEFORE UPDATE OF sysEnabled ON hrsSalaryPayroll
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0 AND OLD.fldClosed = 1 AND EXISTS (
    SELECT 1 FROM hrsSalaryPayroll AS T1 JOIN hrsSalaryPayrollDetail AS T2 ON T2.codSalaryPayroll = T1.pkySalaryPayroll
    WHERE T1.sysEnabled <> 0 AND T1.fldClosed = 1 AND T1.fldDate > OLD.fldDate
      AND T2.codEmployee IN (SELECT codEmployee FROM hrsSalaryPayrollDetail WHERE codSalaryPayroll = OLD.pkySalaryPayroll))
BEGIN SELECT RAISE(ABORT, 'una planilla de sueldos cerrada posterior usa los saldos de crédito fiscal de sus empleados: anule primero la posterior'); END;
-- guard_hrsSpecialBonus_laterBalances: the same for a closed special bonus.
CREATE TRIGGER guard_hrsSpecialBonus_laterBalances BEFORE UPDATE OF sysEnabled ON hrsSpecialBonus
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0 AND OLD.fldClosed = 1 AND EXISTS (
    SELECT 1 FROM hrsSalaryPayroll AS T1 JOIN hrsSalaryPayrollDetail AS T2 ON T2.codSalaryPayroll = T1.pkySalaryPayroll
    WHERE T1.sysEnabled <> 0 AND T1.fldClosed = 1 AND T1.fldDate > OLD.fldDate
      AND T2.codEmployee IN (SELECT codEmployee FROM hrsSpecialBonusDetail WHERE codSpecialBonus = OLD.pkySpecialBonus))
BEGIN SELECT RAISE(ABORT, 'una planilla de sueldos cerrada posterior usa los saldos de crédito fiscal de sus empleados: anule primero la posterior'); END;

-- guard_hrsSalaryPayrollSheets_inForce: a payroll stands only on sheets in force, those it read.
CREATE TRIGGER guard_hrsSalaryPayrollSheets_inForce BEFORE INSERT ON hrsSalaryPayrollSheets
WHEN NOT EXISTS (SELECT 1 FROM hrsWorkedTime WHERE NEW.fldSheetTable = 'hrsWorkedTime'
                     AND pkyWorkedTime = NEW.codSheet AND sysEnabled <> 0)
 AND NOT EXISTS (SELECT 1 FROM hrsTaxesForm WHERE NEW.fldSheetTable = 'hrsTaxesForm'
                     AND pkyTaxesForm = NEW.codSheet AND sysEnabled <> 0)
 AND NOT EXISTS (SELECT 1 FROM hrsBonusDiscount WHERE NEW.fldSheetTable = 'hrsBonusDiscount'
                     AND pkyBonusDiscount = NEW.codSheet AND sysEnabled <> 0)
BEGIN SELECT RAISE(ABORT, 'una planilla de tiempo trabajado, de impuestos o de bonos que la planilla de sueldos usa fue anulada: vuelva a cargar los datos'); END;
-- guard_hrsSalaryPayrollSheets_marksUsed: the sheets a closed payroll stands on are marked used in its save.
CREATE TRIGGER guard_hrsSalaryPayrollSheets_marksUsed AFTER INSERT ON hrsSalaryPayrollSheets
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE codSalaryPayroll = NEW.codSalaryPayroll)
BEGIN
    UPDATE hrsWorkedTime SET fldUsed = 1
    WHERE NEW.fldSheetTable = 'hrsWorkedTime' AND pkyWorkedTime = NEW.codSheet AND IFNULL(fldUsed, 0) = 0;
    UPDATE hrsTaxesForm SET fldUsed = 1
    WHERE NEW.fldSheetTable = 'hrsTaxesForm' AND pkyTaxesForm = NEW.codSheet AND IFNULL(fldUsed, 0) = 0;
    UPDATE hrsBonusDiscount SET fldUsed = 1
    WHERE NEW.fldSheetTable = 'hrsBonusDiscount' AND pkyBonusDiscount = NEW.codSheet AND IFNULL(fldUsed, 0) = 0;
END;
-- guard_hrsSalaryPayroll_freesSheets: annulled, a payroll frees the sheets no other closed payroll in force uses.
CREATE TRIGGER guard_hrsSalaryPayroll_freesSheets AFTER UPDATE OF sysEnabled ON hrsSalaryPayroll
WHEN OLD.sysEnabled <> 0 AND NEW.sysEnabled = 0
BEGIN
    UPDATE hrsWorkedTime SET fldUsed = 0
    WHERE fldUsed <> 0
      AND pkyWorkedTime IN (SELECT codSheet FROM hrsSalaryPayrollSheets
                            WHERE codSalaryPayroll = NEW.pkySalaryPayroll AND fldSheetTable = 'hrsWorkedTime')
      AND pkyWorkedTime NOT IN (SELECT codSheet FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsWorkedTime');
    UPDATE hrsTaxesForm SET fldUsed = 0
    WHERE fldUsed <> 0
      AND pkyTaxesForm IN (SELECT codSheet FROM hrsSalaryPayrollSheets
                           WHERE codSalaryPayroll = NEW.pkySalaryPayroll AND fldSheetTable = 'hrsTaxesForm')
      AND pkyTaxesForm NOT IN (SELECT codSheet FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsTaxesForm');
    UPDATE hrsBonusDiscount SET fldUsed = 0
    WHERE fldUsed <> 0
      AND pkyBonusDiscount IN (SELECT codSheet FROM hrsSalaryPayrollSheets
                               WHERE codSalaryPayroll = NEW.pkySalaryPayroll AND fldSheetTable = 'hrsBonusDiscount')
      AND pkyBonusDiscount NOT IN (SELECT codSheet FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsBonusDiscount');
END;

-- guard_hrsTaxesForm_usedKept: a tax form that a closed payroll in force stands on is neither changed nor annulled.
CREATE TRIGGER guard_hrsTaxesForm_usedKept BEFORE UPDATE ON hrsTaxesForm
WHEN NEW.fldUsed IS OLD.fldUsed
     AND EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsTaxesForm' AND codSheet = OLD.pkyTaxesForm)
BEGIN SELECT RAISE(ABORT, 'el formulario de impuestos ya fue usado por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
-- guard_hrsTaxesForm_usedMark: its used mark follows the closed payrolls in force that stand on it.
CREATE TRIGGER guard_hrsTaxesForm_usedMark BEFORE UPDATE OF fldUsed ON hrsTaxesForm
WHEN NEW.fldUsed IS NOT OLD.fldUsed
     AND (IFNULL(NEW.fldUsed, 0) <> 0) <> EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsTaxesForm' AND codSheet = OLD.pkyTaxesForm)
BEGIN SELECT RAISE(ABORT, 'una planilla de sueldos usó o liberó el formulario de impuestos mientras estaba abierto: vuelva a cargarlo'); END;
-- guard_hrsTaxesFormDetail_usedKept*: its lines stay as that payroll read them.
CREATE TRIGGER guard_hrsTaxesFormDetail_usedKeptInsert BEFORE INSERT ON hrsTaxesFormDetail
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsTaxesForm' AND codSheet = NEW.codTaxesForm)
BEGIN SELECT RAISE(ABORT, 'el formulario de impuestos ya fue usado por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
CREATE TRIGGER guard_hrsTaxesFormDetail_usedKeptUpdate BEFORE UPDATE ON hrsTaxesFormDetail
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsTaxesForm' AND codSheet = OLD.codTaxesForm)
BEGIN SELECT RAISE(ABORT, 'el formulario de impuestos ya fue usado por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
CREATE TRIGGER guard_hrsTaxesFormDetail_usedKeptDelete BEFORE DELETE ON hrsTaxesFormDetail
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsTaxesForm' AND codSheet = OLD.codTaxesForm)
BEGIN SELECT RAISE(ABORT, 'el formulario de impuestos ya fue usado por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;

-- guard_hrsBonusDiscount_usedKept: a bonus and discount sheet that a closed payroll in force stands on is neither changed nor annulled.
CREATE TRIGGER guard_hrsBonusDiscount_usedKept BEFORE UPDATE ON hrsBonusDiscount
WHEN NEW.fldUsed IS OLD.fldUsed
     AND EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsBonusDiscount' AND codSheet = OLD.pkyBonusDiscount)
BEGIN SELECT RAISE(ABORT, 'la planilla de bonos y descuentos ya fue usada por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
-- guard_hrsBonusDiscount_usedMark: its used mark follows the closed payrolls in force that stand on it.
CREATE TRIGGER guard_hrsBonusDiscount_usedMark BEFORE UPDATE OF fldUsed ON hrsBonusDiscount
WHEN NEW.fldUsed IS NOT OLD.fldUsed
     AND (IFNULL(NEW.fldUsed, 0) <> 0) <> EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsBonusDiscount' AND codSheet = OLD.pkyBonusDiscount)
BEGIN SELECT RAISE(ABORT, 'una planilla de sueldos usó o liberó la planilla de bonos y descuentos mientras estaba abierta: vuelva a cargarla'); END;
-- guard_hrsBonusDiscountDetail_usedKept*: its lines stay as that payroll read them.
CREATE TRIGGER guard_hrsBonusDiscountDetail_usedKeptInsert BEFORE INSERT ON hrsBonusDiscountDetail
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsBonusDiscount' AND codSheet = NEW.codBonusDiscount)
BEGIN SELECT RAISE(ABORT, 'la planilla de bonos y descuentos ya fue usada por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
CREATE TRIGGER guard_hrsBonusDiscountDetail_usedKeptUpdate BEFORE UPDATE ON hrsBonusDiscountDetail
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsBonusDiscount' AND codSheet = OLD.codBonusDiscount)
BEGIN SELECT RAISE(ABORT, 'la planilla de bonos y descuentos ya fue usada por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
CREATE TRIGGER guard_hrsBonusDiscountDetail_usedKeptDelete BEFORE DELETE ON hrsBonusDiscountDetail
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsBonusDiscount' AND codSheet = OLD.codBonusDiscount)
BEGIN SELECT RAISE(ABORT, 'la planilla de bonos y descuentos ya fue usada por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
