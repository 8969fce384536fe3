#include "PisCofinsFixture.h"

#include "TestDatabase.h"

namespace pcfix {
void Empresas(PGconn* conn)
{
    testdb::Exec(conn, R"(
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, tipo_pessoa,
       incidencia_trib_pis_cofins, codigo_ajuste_pis_cofins, utiliza_metodo_ajus_presumido,
       metodo_ajus_aliquota_pis_a, metodo_ajus_aliquota_cofins_a) VALUES
  (10, 'Matriz Teste Ltda', '12345678000195', '110042490114', 'SP', 'J', 1, '06', 1, 0.5, 2.3),
  (11, 'Filial Teste Ltda', '12345678000276', '244123456119', 'SP', 'J', 1, '06', 0, NULL, NULL),
  (12, 'Coligada Teste S.A.', '98765432000198', '110987654321', 'SP', 'J', 1, '06', 0, NULL, NULL),
  (20, 'Outra Empresa Ltda', '11111111000191', 'ISENTO', 'MG', 'J', 2, '06', NULL, NULL, NULL);
INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (10, 11, 0), (10, 12, 1);
INSERT INTO vorta.usuario_empresa VALUES ('PUBLIC', 10), ('PUBLIC', 11), ('PUBLIC', 12), ('PUBLIC', 20);
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf) VALUES
  (1, 1, 'Cliente Paulista', 'J', '11222333000181', 'SP'),
  (2, 2, 'Cliente Estrangeiro', 'E', NULL, 'EX'),
  (3, 3, 'Escritório Contábil Ltda', 'J', '55666777000181', 'SP'),
  (4, 4, 'Fornecedor Inativo Ltda', 'J', '44555666000181', 'SP'),
  (5, 5, 'Contadora Pessoa Física', 'F', '12345678909', 'SP');
INSERT INTO vorta_mat.fornecedor (id_entidade, codigo_fornecedor, razao_social, situacao) VALUES
  (3, 3, 'Escritório Contábil Ltda', 'A'), (4, 4, 'Fornecedor Inativo Ltda', 'I'), (5, 5, 'Contadora Pessoa Física', 'A');
)");
}

qint64 Nota(PGconn* conn, const Item& i)
{
    const QString id = testdb::Scalar(conn, "select nextval('vorta_nfe.sq_nota_fiscal')");
    const QString cst = i.cst.isEmpty() ? QStringLiteral("NULL") : "'" + i.cst + "'";
    testdb::Exec(conn, QStringLiteral(
        "INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, id_entidade, modelo, "
        " serie, numero_documento, data_emissao, data_saida_entrada, situacao, forma_emissao, nota_devolucao, valor_total) "
        "VALUES (%1, %1, %2, '%3', %4, '55', '1', %1, DATE '%5', DATE '%5', '%6', '%7', %8, %9)")
        .arg(id).arg(i.empresa).arg(QChar(i.tipo)).arg(i.entidade).arg(i.data, i.situacao, i.formaEmissao)
        .arg(i.devolucao).arg(i.total, 0, 'f', 2));
    testdb::Exec(conn, QStringLiteral(
        "INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, descricao, quantidade, valor_unitario, total_item, cfop, "
        " cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins, "
        " codigo_base_credito) "
        "VALUES (%1, 1, 'Item', 1, %2, %2, %3, %4, %2, %5, round(%2 * %5 / 100, 2), %4, %2, %6, round(%2 * %6 / 100, 2), %7)")
        .arg(id).arg(i.total, 0, 'f', 2).arg(i.cfop, 0, 'f', 4).arg(cst).arg(i.aliqPis, 0, 'f', 4)
        .arg(i.aliqCofins, 0, 'f', 4).arg(i.baseCredito ? QString::number(i.baseCredito) : QStringLiteral("NULL")));
    return id.toLongLong();
}

Item Exportacao(double total)
{
    Item ex;
    ex.entidade = 2;
    ex.cfop = 7102;
    ex.cst = "08";
    ex.aliqPis = ex.aliqCofins = 0;
    ex.total = total;
    return ex;
}

int Periodo(PGconn* conn, int empresa, const QString& inicio, const QString& fim, int regime, bool fechado)
{
    const QString id = testdb::Scalar(conn, "select nextval('vorta_fis.sq_apuracao_pis_cofins')");
    testdb::Exec(conn, QStringLiteral(
        "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final, "
        " codigo_incidencia_tributaria, usuario_fechamento, data_fechamento) "
        "VALUES (%1, %2, DATE '%3', DATE '%4', %5, %6, %7)")
        .arg(id).arg(empresa).arg(inicio, fim).arg(regime)
        .arg(fechado ? QStringLiteral("'fiscal'") : QStringLiteral("NULL"),
             fechado ? QStringLiteral("TIMESTAMP '2026-03-01 10:00'") : QStringLiteral("NULL")));
    return id.toInt();
}

void Fecha(PGconn* conn, int periodo)
{
    testdb::Exec(conn, QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = 'fiscal', "
                                      "data_fechamento = TIMESTAMP '2026-03-01 10:00' WHERE id_apuracao_pis_cofins = %1")
                           .arg(periodo));
}

void CreditosPis(PGconn* conn, int janeiro)
{
    testdb::ExecSemGatilhos(conn, QStringLiteral("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, "
                                                 "codigo_empresa, codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, "
                                                 "valor_credito_disponivel) VALUES (50, %1, 10, 3, 1, 101, 100), (51, %1, 10, 3, 2, 201, 40);"
                                                 "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_utilizacao_credito, id_pc_apuracao_credito, "
                                                 "valor_credito_utilizado, periodo_utilizacao, tipo_utilizacao) VALUES "
                                                 "(900, 50, 30, '2026-02-28', 'DESC'), (901, 50, 10, '2026-02-10', 'PER')")
                                      .arg(janeiro));
}
}
