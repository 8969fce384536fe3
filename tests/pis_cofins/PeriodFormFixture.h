#pragma once
// The period list and its detail form on the small data set of
// PisCofinsFixture: company 10 chosen, messages scripted, errors caught.
#include "../framework/FormTestSupport.h"
#include "PisCofinsFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "DetalheFechamento.h"
#include "DetalheInconsistencias.h"
#include "DetalheParametros.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofins.h"
#include "db/Query.h"

#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

class PeriodFormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "SET client_min_messages = warning; "
                             "TRUNCATE vorta_fis.empresa, vorta_ven.entidade, vorta.direito_usuario CASCADE");
        pcfix::Empresas(a.conn);
        lista = std::make_unique<TF_ApuracaoPisCofins>();
        lista->EscolheEmpresa(10);
    }
    void TearDown() override { lista.reset(); }

    Query& P() { return *lista->MainTable; }
    TF_ApuracaoPISCOFINSDetalhe& D() { return *lista->Detalhe(); }
    void Reabre()
    {
        P().Close();
        P().Open();
    }
    // The period in edit on the contribution page, its notes read.
    void AbreContribuicao(int periodo)
    {
        Reabre();
        ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", periodo));
        P().Edit();
        D().dataInicial = QDateTime();
        D().cxDBDateEdit1Exit();
        D().PageControl1->setCurrentWidget(D().TabSheet2);
        D().TabSheet2->carregarContribuicao();
        D().TabSheet2->TabSheet2Show();
    }
    // The texts of the message boxes shown, in order.
    QString Mensagens() const
    {
        QStringList out;
        for (const auto& m : msgs.shown) out << m.text;
        return out.join(" | ");
    }

    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    std::unique_ptr<TF_ApuracaoPisCofins> lista;
};
