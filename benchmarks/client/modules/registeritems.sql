-- Items for the start-up benchmark: a register of 10,000 goods (keys 100001
-- to 110000) beside the demo's, which the benchmark reads in one block.
WITH RECURSIVE n(i) AS (SELECT 100001 UNION ALL SELECT i + 1 FROM n WHERE i < 110000)
INSERT INTO invItem (pkyItem, fldName, codType, fldFactoryKey, fldBarcode)
SELECT i, 'Artículo ' || i, 1, 'REG-' || i, '99' || i FROM n;
