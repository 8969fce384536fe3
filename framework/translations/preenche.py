#!/usr/bin/env python3
# Fills the Spanish and English .ts files from the translation tables of the
# forms (run after lupdate). A text without a translation stays unfinished, so
# lrelease leaves it out and the Portuguese text shows.
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

TABELA = {
    # (context, Portuguese): (Spanish, English)
    ('TF_DetailGrid5', '&Novo'): ('&Nuevo', '&New'),
    ('TF_DetailGrid5', '&Sair'): ('&Salir', 'E&xit'),
    ('TF_DetailGrid5', '&Adiciona'): ('&Añade', '&Adds'),
    ('TF_DetailGrid5', '&Exclui'): ('&Borra', '&Delete'),
    ('TF_DetailGrid5', 'Deseja excluir registro?'): ('Desea borrar el registro?', 'Do you delete record?'),
    ('TF_DetailGrid5', 'Dados alterados. Deseja gravar o registro?'): ('Desea gravar el registro?', 'Do you save record?'),
    ('TF_EntryGrid5', '&Novo'): ('&Nuevo', '&New'),
    ('TF_EntryGrid5', '&Altera'): ('&Edita', '&Edit'),
    ('TF_EntryGrid5', '&Exclui'): ('&Borra', '&Delete'),
    ('TF_EntryGrid5', '&Localiza'): ('En&contra', '&Find'),
    ('TF_EntryGrid5', '&Filtro'): ('&Filtro', '&Filter'),
    ('TF_EntryGrid5', '&Imprime'): ('&Imprime', '&Print'),
    ('TF_EntryGrid5', '&Sair'): ('&Salir', 'E&xit'),
    ('TF_EntryGrid5', 'Listagem '): ('Listado', 'Report'),
    ('TF_Print_Form5', 'Relatório'): ('Reporte', 'Report'),
    ('TF_Print_Form5', '&Visualiza'): ('&Ver', '&View'),
    ('TF_Print_Form5', 'Exibir o relatório em vídeo'): ('Vea el informe en video', 'View the report on video'),
    ('TF_Print_Form5', '&Imprime'): ('&Imprime', '&Print'),
    ('TF_Print_Form5', 'Imprimir o relatório'): ('Imprimir el informe', 'Print the report'),
    ('TF_Print_Form5', '&Envia'): ('&Envia', '&Send'),
    ('TF_Print_Form5', 'Enviar E-mail'): ('Enviar correo', 'Send E-mail'),
    ('TF_Print_Form5', '&Sair'): ('&Salir', 'E&xit'),
    ('TF_Print_Form5', 'Fechar a janela'): ('Cierre la ventana', 'Close the window'),
    ('QObject', 'Aviso'): ('Aviso', 'Warning'),
    ('QObject', 'Erro'): ('Error', 'Error'),
    ('QObject', 'Informação'): ('Información', 'Information'),
    ('QObject', 'Confirmação'): ('Confirmación', 'Confirmation'),
    ('QObject', '&Sim'): ('&Sí', '&Yes'),
    ('QObject', '&Não'): ('&No', '&No'),
    ('QObject', 'Cancelar'): ('Cancelar', 'Cancel'),
}

def preenche(path, coluna):
    tree = ET.parse(path)
    for ctx in tree.getroot().iter('context'):
        nome = ctx.findtext('name')
        for msg in ctx.iter('message'):
            fonte = msg.findtext('source')
            trad = msg.find('translation')
            texto = TABELA.get((nome, fonte), (None, None))[coluna]
            if texto:
                trad.text = texto
                trad.attrib.pop('type', None)
            else:
                trad.text = None
                trad.set('type', 'unfinished')
    tree.write(path, encoding='utf-8', xml_declaration=True)

aqui = Path(sys.argv[0]).resolve().parent
preenche(aqui / 'vorta_es.ts', 0)
preenche(aqui / 'vorta_en.ts', 1)
