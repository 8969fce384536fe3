#include "DetalheNotas.h"

#include "DetalheApoio.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "db/VersaoRegistro.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kConferido = QStringLiteral("CONFERIDO");
const QString kMetodo = QStringLiteral("UTILIZA_METODO_PRESUMIDO_");

// Whether the item of the current row is no longer the version it was read
// with (another user changed or deleted it). Unknown (the server out of
// reach) counts as not.
bool AlteradoPorOutro(const Query& notas)
{
    try {
        Query atual;
        atual.SQL = {QStringLiteral("SELECT versao_registro FROM vorta_nfe.item_nota WHERE id_item_nota = CAST(:ID AS bigint)")};
        atual.ParamByName(QStringLiteral("ID")).SetValue(notas.FieldByName(QStringLiteral("ID_ITEM_NOTA")).Value());
        atual.Open();
        return atual.IsEmpty()
               || atual.Fields(0).AsInteger() != notas.FieldByName(QStringLiteral("VERSAO_REGISTRO")).OldValue().toInt();
    } catch (const std::exception&) {
        return false;
    }
}

// Only the review mark is edited in the grid; the rest is read-only.
void SoConferidoEditavel(Query& q)
{
    for (int i = 0; i < q.FieldCount(); ++i)
        if (q.Fields(i).FieldName().compare(kConferido, Qt::CaseInsensitive) != 0) q.Fields(i).ReadOnly = true;
}
}  // namespace

TPaginaNotas::TPaginaNotas(QWidget* parent, Definicao definicao) : QWidget(parent), def_(std::move(definicao))
{
    using namespace detalhe;
    const QString sufixo = QString::fromLatin1(def_.sufixo);
    notas_ = NovaQuery(this, QString::fromLatin1(def_.consulta), QString::fromLatin1(def_.consulta));
    atualizacao_ = new UpdateSql(this);
    atualizacao_->ModifySQL = Sql(QString::fromLatin1(def_.atualizacao));
    // a period can hold a hundred thousand items: they are read as the grid scrolls
    notas_->FetchOnDemand = true;
    notas_->FetchSize = 200;
    notas_->CachedUpdates = true;
    notas_->UpdateObject = atualizacao_;
    VersaoRegistro::Acompanha(*notas_);
    notas_->AfterPost = [this](Query&) { GravaMarca(); };
    notas_->AfterOpen = [this](Query& q) {
        SoConferidoEditavel(q);
        if (def_.formata) def_.formata(q);
    };

    auto* l = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    marcar_ = Botao(QStringLiteral("b_Marcar") + sufixo, QString(), this);
    desmarcar_ = Botao(QStringLiteral("b_Desmarcar") + sufixo, QString(), this);
    inverter_ = Botao(QStringLiteral("b_Inverter") + sufixo, QString(), this);
    exportar_ = Botao(QStringLiteral("b_Exportar") + sufixo, QString(), this);
    for (QPushButton* b : {marcar_, desmarcar_, inverter_, exportar_}) barra->addWidget(b);
    barra->addStretch();
    l->addLayout(barra);
    ConnectGuarded(marcar_, &QAbstractButton::clicked, this, [this] { MarcaNotas(QStringLiteral("marca")); });
    ConnectGuarded(desmarcar_, &QAbstractButton::clicked, this, [this] { MarcaNotas(QStringLiteral("desmarca")); });
    ConnectGuarded(inverter_, &QAbstractButton::clicked, this, [this] { MarcaNotas(QStringLiteral("inverte")); });

    grade_ = new TDBGrid(this, QString::fromLatin1(def_.grade));
    grade_->AddColumn(kConferido, QString(), 45).CheckBox = true;
    for (const Coluna& c : def_.colunas)
        grade_->AddColumn(QString::fromLatin1(c.campo), QString()).ReadOnly = def_.colunasSoLeitura;
    for (const char* m : {"A", "B", "C"}) {
        TColumn& c = grade_->AddColumn(kMetodo + QLatin1String(m), QLatin1String(m), 30);
        c.CheckBox = true;
        c.ReadOnly = true;
    }
    grade_->SetDataSet(notas_);
    l->addWidget(grade_);

    // a change of the grid's check box posts the row at once (its after-post saves it)
    ConnectGuarded(notas_, &Query::recordChanged, this, [this] {
        if (notas_->State() != DataSetState::Edit) return;
        const Field& f = notas_->FieldByName(kConferido);
        if (Formats::VariantToStr(f.Value()) == Formats::VariantToStr(f.OldValue())) return;
        QTimer::singleShot(0, this, [this] {
            Guarded([this] {
                if (notas_->State() == DataSetState::Edit) notas_->Post();
            });
        });
    });
    RetranslateUi();
}

TPaginaNotas::~TPaginaNotas()
{
    notas_->Close();
    notas_->UpdateObject = nullptr;
}

void TPaginaNotas::RetranslateUi()
{
    marcar_->setText(tr("Marcar todas"));
    desmarcar_->setText(tr("Desmarcar todas"));
    inverter_->setText(tr("Inverter"));
    exportar_->setText(tr("Exportar"));
    marcar_->setToolTip(tr("Marcar todas"));
    desmarcar_->setToolTip(tr("Desmarcar todas"));
    inverter_->setToolTip(tr("Inverter"));
    exportar_->setToolTip(tr("Exportar"));
    QList<TColumn>& cols = grade_->Columns();
    for (TColumn& c : cols) {
        if (c.FieldName == kConferido) {
            c.Caption = tr("Conf.");
            continue;
        }
        for (const Coluna& d : def_.colunas)
            if (c.FieldName == QLatin1String(d.campo)) c.Caption = QCoreApplication::translate(def_.contexto, d.titulo);
    }
    grade_->ColumnsChanged();
}

void TPaginaNotas::MarcaNota(int valor)
{
    Query& q = *notas_;
    if (!q.Active() || q.IsEmpty()) return;
    if (q.State() == DataSetState::Browse) q.Edit();
    q.FieldByName(kConferido).SetValue(valor);
    q.Post();
}

void TPaginaNotas::MarcaNotas(const QString& acao)
{
    Query& q = *notas_;
    if (!q.Active() || q.IsEmpty()) return;
    WaitCursor espera;
    for (q.First(); !q.Eof(); q.Next()) {
        const int atual = q.FieldByName(kConferido).AsInteger();
        const int novo = acao == QLatin1String("marca") ? 1 : acao == QLatin1String("desmarca") ? 0 : (atual == 0 ? 1 : 0);
        MarcaNota(novo);
    }
}

// After a post: each mark is saved on its own, naming the version the item
// was read with. Refused because another user changed or deleted the item
// meanwhile, the notes are read again as the server holds them; on any other
// error the row goes back into edit. The error goes on.
void TPaginaNotas::GravaMarca()
{
    Query& q = *notas_;
    try {
        Transacao t(q.GetDatabase());
        q.ApplyUpdates();
        t.Commit();
    } catch (...) {
        if (AlteradoPorOutro(q)) {
            q.CancelUpdates();
            q.Close();
            q.Open();
        } else {
            q.Edit();
        }
        throw;
    }
    q.CommitUpdates();
}

void TPaginaNotas::HabilitaEdicao(bool altera)
{
    for (QPushButton* b : {marcar_, desmarcar_, inverter_}) b->setEnabled(altera);
    grade_->SetReadOnly(!altera);
}

void TPaginaNotas::MostraMetodosPresumido(bool mostrar)
{
    QList<TColumn>& cols = grade_->Columns();
    for (TColumn& c : cols)
        if (c.FieldName.startsWith(kMetodo)) c.Visible = mostrar;
    grade_->ColumnsChanged();
}
