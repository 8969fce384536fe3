<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>Erro no filtro!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fechar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Conteúdo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Iniciado por</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Finalizado por</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Espécie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Documento</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TPesquisaBase</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>