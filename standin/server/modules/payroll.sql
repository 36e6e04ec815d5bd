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
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryPayroll', 'Planilla de Sueldos', 'fldDocumentNumber', 'fldDate');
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

-- The employees' monthly tax forms and their lines, each an employee's VAT
-- of the month; used at column 5. The lines are written by the stand-in
-- FormTaxesFormDetail.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsTaxesForm', 'Formulario de Impuestos', 'fldDocumentNumber', 'fldDate');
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
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsBonusDiscount', 'Bonos y Descuentos', 'fldDocumentNumber', 'fldDate');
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
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSpecialBonus', 'Bonos Anuales', 'fldDocumentNumber', 'fldDate');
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
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryReimbursement', 'Planilla de Reintegro', 'fldDocumentNumber', 'fldDate');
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

