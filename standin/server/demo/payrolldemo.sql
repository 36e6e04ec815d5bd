-- Demo records of the payroll's stand-ins: the expense concepts, booked to
-- the demo chart's salaries account.

INSERT INTO stnExpensesConcept (pkyExpensesConcept, fldName, codAccount)
VALUES (1, 'Sueldos', 5102), (2, 'Aguinaldo', 5102), (3, 'Segundo Aguinaldo', 5102), (4, 'Indemnización', 5102),
       (5, 'Aportes Patronales', 5102), (6, 'Reintegro de Sueldos', 5102), (7, 'Aporte Solidario', 5102),
       (8, 'Prima', 5102);
