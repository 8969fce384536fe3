-- Which documents the run writes, by establishment and block family: the
-- input documents with credit and the output documents of each establishment
-- that blocks A, C (C100, C500) and D carry, read once per establishment. The
-- writer analyses it before it reads their items (Q_EscolheItens); the goods
-- documents (C100) keep no item rows there, their statement (Q_DocumentosC)
-- reads them, but their own data is checked from here (Q_DadosObrigatorios).
CREATE TEMP TABLE efd_documento_escolhido AS
SELECT est.cod estabelecimento, d.bloco familia, d.id_nota_fiscal
  FROM vorta_fis.efd_estabelecimentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) est(cod)
 CROSS JOIN LATERAL vorta_fis.efd_documentos(est.cod, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) d
 WHERE d.bloco IN ('A100', 'C100', 'C500', 'D100', 'D200', 'D500')
