-- Demo records of payroll: the seniority percents by years of service
-- (5 % from two years, 11 % from five, 18 % from eight, 26 % from eleven,
-- 34 % from fifteen, 42 % from twenty and 50 % from twenty-five).
WITH RECURSIVE years(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM years WHERE n < 40)
INSERT INTO hrsSeniorityBonus (pkySeniorityBonus, fldPercent)
SELECT n, CASE WHEN n >= 25 THEN 50 WHEN n >= 20 THEN 42 WHEN n >= 15 THEN 34 WHEN n >= 11 THEN 26
               WHEN n >= 8 THEN 18 WHEN n >= 5 THEN 11 WHEN n >= 2 THEN 5 ELSE 0 END
FROM years;
