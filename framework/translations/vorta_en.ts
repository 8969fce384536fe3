<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US">
<context>
    <name>DatabaseSettings</name>
    <message>
        <location filename="../db/DatabaseSettings.cpp" line="20" />
        <source>O arquivo de configuração %1 pode ser lido por outros usuários e foi ignorado.</source>
        <translation>The settings file %1 can be read by other users and was ignored.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="160" />
        <source>Erro no filtro!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../ui/Mensagens.cpp" line="14" />
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../ui/Mensagens.cpp" line="15" />
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../ui/Mensagens.cpp" line="16" />
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../ui/Mensagens.cpp" line="17" />
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../ui/Mensagens.cpp" line="21" />
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../ui/Mensagens.cpp" line="22" />
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../ui/Mensagens.cpp" line="23" />
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../ui/Mensagens.cpp" line="24" />
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/Formats.cpp" line="152" />
        <source>'%1' tem mais casas decimais do que o campo aceita (até %2).</source>
        <translation>'%1' has more decimals than the field takes (up to %2).</translation>
    </message>
    <message>
        <location filename="../core/Formats.cpp" line="153" />
        <source>'%1' tem mais casas decimais do que o campo %2 aceita (até %3).</source>
        <translation>'%1' has more decimals than the field %2 takes (up to %3).</translation>
    </message>
    <message>
        <location filename="../core/Formats.cpp" line="160" />
        <source>'%1' passa do tamanho do campo: até %2 dígitos na parte inteira.</source>
        <translation>'%1' is longer than the field takes: up to %2 digits in the whole part.</translation>
    </message>
    <message>
        <location filename="../core/Formats.cpp" line="162" />
        <source>'%1' passa do tamanho do campo %2: até %3 dígitos na parte inteira.</source>
        <translation>'%1' is longer than the field %2 takes: up to %3 digits in the whole part.</translation>
    </message>
    <message>
        <location filename="../core/Formats.cpp" line="166" />
        <source>'%1' passa dos limites do campo: de %2 a %3.</source>
        <translation>'%1' is outside the field's limits: from %2 to %3.</translation>
    </message>
    <message>
        <location filename="../core/Formats.cpp" line="167" />
        <source>'%1' passa dos limites do campo %2: de %3 a %4.</source>
        <translation>'%1' is outside the limits of the field %2: from %3 to %4.</translation>
    </message>
    <message>
        <location filename="../core/Formats.cpp" line="174" />
        <source>O texto passa do tamanho do campo: até %1 caracteres.</source>
        <translation>The text is longer than the field takes: up to %1 characters.</translation>
    </message>
    <message>
        <location filename="../core/Formats.cpp" line="175" />
        <source>O texto passa do tamanho do campo %1: até %2 caracteres.</source>
        <translation>The text is longer than the field %1 takes: up to %2 characters.</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="44" />
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="46" />
        <source>&amp;Detalhes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="48" />
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="50" />
        <source>&amp;Gráfico</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="89" />
        <location filename="../C_DetailGrid5.cpp" line="95" />
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="91" />
        <location filename="../C_DetailGrid5.cpp" line="96" />
        <source>&amp;Grava</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="93" />
        <location filename="../C_DetailGrid5.cpp" line="97" />
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="98" />
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="99" />
        <source>&amp;Modifica</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="100" />
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="201" />
        <source>Usuário sem permissão para incluir registros.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="247" />
        <source>Usuário sem permissão para excluir registros.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="250" />
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="344" />
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <location filename="../C_EntryGrid5.cpp" line="90" />
        <location filename="../C_EntryGrid5.cpp" line="106" />
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid5.cpp" line="92" />
        <location filename="../C_EntryGrid5.cpp" line="107" />
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid5.cpp" line="94" />
        <location filename="../C_EntryGrid5.cpp" line="108" />
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid5.cpp" line="96" />
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid5.cpp" line="98" />
        <source>&amp;Pesquisa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_EntryGrid5.cpp" line="100" />
        <location filename="../C_EntryGrid5.cpp" line="109" />
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid5.cpp" line="102" />
        <location filename="../C_EntryGrid5.cpp" line="110" />
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid5.cpp" line="104" />
        <location filename="../C_EntryGrid5.cpp" line="111" />
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_EntryGrid5.cpp" line="162" />
        <source>Listagem </source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <location filename="../U_Erro.cpp" line="88" />
        <source>Mensagem</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="89" />
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="90" />
        <source>Copiar informações técnicas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Erro.cpp" line="91" />
        <source>Fechar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <location filename="../C_Global_Form5.cpp" line="26" />
        <source>&lt;Inserir um Título&gt;</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="50" />
        <location filename="../C_PesquisaGlobal.cpp" line="55" />
        <source>&amp;Pesquisar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="51" />
        <source>Modo de Pesquisa:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="52" />
        <source>Conteúdo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="53" />
        <source>Iniciado por</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_PesquisaGlobal.cpp" line="54" />
        <source>Finalizado por</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <location filename="../C_PesquisaGlobal2.cpp" line="40" />
        <location filename="../C_PesquisaGlobal2.cpp" line="41" />
        <source>&amp;Pesquisar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="84" />
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="85" />
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="86" />
        <source>&amp;Idêntico</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="87" />
        <location filename="../C_PesquisaGlobal5.cpp" line="89" />
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <location filename="../U_Preview.cpp" line="21" />
        <source>Largura da Página</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="22" />
        <source>Página Inteira</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="23" />
        <source>Tamanho Normal</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="123" />
        <source>Visualização</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="124" />
        <source>&amp;Sair</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="125" />
        <source>Fechar a janela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="126" />
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="127" />
        <source>Imprimir o relatório</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="128" />
        <source>Primeira página</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="129" />
        <source>Página anterior</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="130" />
        <source>Próxima página</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="131" />
        <source>Última página</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="132" />
        <source>Paginação</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="133" />
        <source>Ir para a página ...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="134" />
        <location filename="../U_Preview.cpp" line="135" />
        <location filename="../U_Preview.cpp" line="139" />
        <source>Zoom</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="137" />
        <source>Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="138" />
        <source>Ir para página ...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="140" />
        <source>Sair</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="209" />
        <source>Página %1 de %2</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <location filename="../C_Print_Form5.cpp" line="36" />
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="37" />
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="38" />
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="39" />
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="40" />
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="41" />
        <source>E&amp;xportar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="42" />
        <source>Exportar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="43" />
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="44" />
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="45" />
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="46" />
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="79" />
        <source>O Arquivo informado já existe. </source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="79" />
        <source>Deseja sobrescrever o arquivo existente?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="87" />
        <location filename="../C_Print_Form5.cpp" line="117" />
        <source>Relatório exportado com sucesso</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="94" />
        <source>Relatório</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="98" />
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="103" />
        <source>Exportação concluída! </source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="103" />
        <source>Deseja visualizar a planilha?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="115" />
        <source>Planilha1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="123" />
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="124" />
        <source>Verifique se algum destes softwares estão instalado!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="143" />
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="152" />
        <source>Inconsistências Contábeis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="144" />
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="146" />
        <source>Empresa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="146" />
        <source>Data</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="146" />
        <source>Chave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="147" />
        <source>Espécie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="147" />
        <source>Documento</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="147" />
        <source>Descrição</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="153" />
        <source>Relação Inconsistências Contabilização</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="154" />
        <source>Empresa:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="155" />
        <source>Período:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="156" />
        <source>Vorta - Sistemas Corporativos - RB</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="157" />
        <source>Emissão:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_ProcessarContabilizacaoInconsistencia.cpp" line="158" />
        <source>Pag.:</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <location filename="../U_RelatorioExportar.cpp" line="46" />
        <location filename="../U_RelatorioExportar.cpp" line="57" />
        <source>Exportar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_RelatorioExportar.cpp" line="47" />
        <source>&amp;Salvar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_RelatorioExportar.cpp" line="48" />
        <source>Salvar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_RelatorioExportar.cpp" line="49" />
        <source>Caminho</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_RelatorioExportar.cpp" line="50" />
        <source>Formato</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_RelatorioExportar.cpp" line="57" />
        <source>Excel (*.xlsx);;PDF (*.pdf)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_RelatorioExportar.cpp" line="66" />
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <location filename="../U_Relatorio_Default5.cpp" line="36" />
        <source>Visualização</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Relatorio_Default5.cpp" line="46" />
        <source>Título do Relatório</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Relatorio_Default5.cpp" line="54" />
        <source> VORTA - Sistemas Corporativos</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Relatorio_Default5.cpp" line="55" />
        <source>Emissão:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../U_Relatorio_Default5.cpp" line="59" />
        <source>Página:</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <location filename="../C_Form5.cpp" line="34" />
        <location filename="../C_Form5.cpp" line="36" />
        <source>&amp;Sair</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TPesquisaBase</name>
    <message>
        <location filename="../ui/PesquisaBase.cpp" line="61" />
        <source>Pesquisa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../ui/PesquisaBase.cpp" line="62" />
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../ui/PesquisaBase.cpp" line="63" />
        <source>&amp;Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../ui/PesquisaBase.cpp" line="64" />
        <source>&amp;Tabela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../ui/PesquisaBase.cpp" line="65" />
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../ui/PesquisaBase.cpp" line="66" />
        <source>Cancela</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>