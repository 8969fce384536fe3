// The field tables of the Guia Prático da EFD-Contribuições, version 1.35
// (blocks A, C, D, F, M and 1 of Capítulo III), for the registers the file of
// this system carries. Each string lists fields 02 onwards exactly as the
// Guia's table gives them (name, type, size, decimals, required).
#include "EfdCheckerCampos.h"

#include <iterator>

namespace efdcampos {
namespace {
#define ABERTURA "IND_MOV C 001* - S"
#define PROCESSO "NUM_PROC C 020 - S; IND_PROC C 001* - S"

// C500: CHV_DOCe (field 15) closes the register from layout 006 on.
#define C500_CAMPOS                                                                                                        \
    "COD_PART C 060 - S; COD_MOD C 002* - S; COD_SIT N 002* - S; SER C 004 - N; SUB N 003 - N; NUM_DOC N 009 - S; "      \
    "DT_DOC D 008* - S; DT_ENT D 008* - N; VL_DOC N - 02 S; VL_ICMS N - 02 N; COD_INF C 006 - N; VL_PIS N - 02 N; "      \
    "VL_COFINS N - 02 N"

// M210/M610 before 2019 (layouts 002 to 004) and from 2019 (005 and 006).
#define M210_ANTES(T)                                                                                                      \
    "COD_CONT C 002* - S; VL_REC_BRT N - 02 S; VL_BC_CONT N - 02 S; ALIQ_" T " N 008 04 N; QUANT_BC_" T " N - 03 N; "    \
    "ALIQ_" T "_QUANT N - 04 N; VL_CONT_APUR N - 02 S; VL_AJUS_ACRES N - 02 S; VL_AJUS_REDUC N - 02 S; "                  \
    "VL_CONT_DIFER N - 02 N; VL_CONT_DIFER_ANT N - 02 N; VL_CONT_PER N - 02 S"
#define M210_DESDE_2019(T)                                                                                                 \
    "COD_CONT C 002* - S; VL_REC_BRT N - 02 S; VL_BC_CONT N - 02 S; VL_AJUS_ACRES_BC_" T " N - 02 S; "                   \
    "VL_AJUS_REDUC_BC_" T " N - 02 S; VL_BC_CONT_AJUS N - 02 S; ALIQ_" T " N 008 04 N; QUANT_BC_" T " N - 03 N; "        \
    "ALIQ_" T "_QUANT N - 04 N; VL_CONT_APUR N - 02 S; VL_AJUS_ACRES N - 02 S; VL_AJUS_REDUC N - 02 S; "                  \
    "VL_CONT_DIFER N - 02 N; VL_CONT_DIFER_ANT N - 02 N; VL_CONT_PER N - 02 S"

// The PIS and COFINS twins of blocks C, D and M share their tables.
#define ITEM_ECF(T)                                                                                                        \
    "CST_" T " N 002* - S; VL_ITEM N - 02 S; VL_BC_" T " N - 02 N; ALIQ_" T " N 008 04 N; QUANT_BC_" T " N - 03 N; "      \
    "ALIQ_" T "_QUANT N - 04 N; VL_" T " N - 02 N; COD_ITEM C 060 - N; COD_CTA C 255 - N"
#define CREDITO_ITEM(T)                                                                                                    \
    "CST_" T " N 002* - S; VL_ITEM N - 02 S; NAT_BC_CRED C 002* - N; VL_BC_" T " N - 02 S; ALIQ_" T " N 008 04 S; "      \
    "VL_" T " N - 02 S; COD_CTA C 255 - N"
#define FRETE(T)                                                                                                           \
    "IND_NAT_FRT C 001* - S; VL_ITEM N - 02 S; CST_" T " N 002* - S; NAT_BC_CRED C 002* - N; VL_BC_" T " N - 02 N; "     \
    "ALIQ_" T " N 008 04 N; VL_" T " N - 02 N; COD_CTA C 255 - N"
#define RESUMO_DIARIO(T)                                                                                                   \
    "CST_" T " N 002* - S; VL_ITEM N - 02 S; VL_BC_" T " N - 02 N; ALIQ_" T " N 008 04 N; VL_" T " N - 02 N; "           \
    "COD_CTA C 255 - N"
#define COMUNICACAO(T)                                                                                                     \
    "CST_" T " N 002* - S; VL_ITEM N - 02 S; NAT_BC_CRED C 002* - N; VL_BC_" T " N - 02 N; ALIQ_" T " N 008 04 N; "      \
    "VL_" T " N - 02 N; COD_CTA C 255 - N"
#define CREDITO(T)                                                                                                         \
    "COD_CRED C 003* - S; IND_CRED_ORI N 001* - S; VL_BC_" T " N - 02 N; ALIQ_" T " N 008 04 N; QUANT_BC_" T " N - 03 N; " \
    "ALIQ_" T "_QUANT N - 04 N; VL_CRED N - 02 S; VL_AJUS_ACRES N - 02 S; VL_AJUS_REDUC N - 02 S; VL_CRED_DIF N - 02 S; " \
    "VL_CRED_DISP N - 02 S; IND_DESC_CRED C 001* - S; VL_CRED_DESC N - 02 N; SLD_CRED N - 02 S"
#define BASE_CREDITO(T)                                                                                                    \
    "NAT_BC_CRED C 002* - S; CST_" T " N 002* - S; VL_BC_" T "_TOT N - 02 N; VL_BC_" T "_CUM N - 02 N; "                 \
    "VL_BC_" T "_NC N - 02 N; VL_BC_" T " N - 02 N; QUANT_BC_" T "_TOT N - 03 N; QUANT_BC_" T " N - 03 N; "              \
    "DESC_CRED C 060 - N"
#define AJUSTE "IND_AJ C 001* - S; VL_AJ N - 02 S; COD_AJ C 002* - S; NUM_DOC C - - N; DESCR_AJ C - - N; DT_REF D 008* - N"
#define DETALHE_AJUSTE(T)                                                                                                  \
    "DET_VALOR_AJ N - 02 S; CST_" T " N 002* - N; DET_BC_CRED N - 03 N; DET_ALIQ N 008 04 N; DT_OPER_AJ D 008* - S; "    \
    "DESC_AJ C - - N; COD_CTA C 255 - N; INFO_COMPL C - - N"
#define CONSOLIDACAO                                                                                                       \
    "VL_TOT_CONT_NC_PER N - 02 S; VL_TOT_CRED_DESC N - 02 S; VL_TOT_CRED_DESC_ANT N - 02 S; VL_TOT_CONT_NC_DEV N - 02 S; " \
    "VL_RET_NC N - 02 S; VL_OUT_DED_NC N - 02 S; VL_CONT_NC_REC N - 02 S; VL_TOT_CONT_CUM_PER N - 02 S; "                \
    "VL_RET_CUM N - 02 S; VL_OUT_DED_CUM N - 02 S; VL_CONT_CUM_REC N - 02 S; VL_TOT_CONT_REC N - 02 S"
#define AJUSTE_BASE                                                                                                        \
    "IND_AJ_BC C 001* - S; VL_AJ_BC N - 02 S; COD_AJ_BC C 002* - S; NUM_DOC C - - N; DESCR_AJ_BC C - - N; "               \
    "DT_REF D 008* - N; COD_CTA C 255 - N; CNPJ N 014* - S; INFO_COMPL C - - N"
#define CONTROLE_CREDITO(SALDO_FINAL)                                                                                      \
    "PER_APU_CRED N 006 - S; ORIG_CRED N 002* - S; CNPJ_SUC N 014* - N; COD_CRED N 003* - S; VL_CRED_APU N - 02 S; "     \
    "VL_CRED_EXT_APU N - 02 N; VL_TOT_CRED_APU N - 02 S; VL_CRED_DESC_PA_ANT N - 02 S; VL_CRED_PER_PA_ANT N - 02 N; "    \
    "VL_CRED_DCOMP_PA_ANT N - 02 N; SD_CRED_DISP_EFD N - 02 S; VL_CRED_DESC_EFD N - 02 N; VL_CRED_PER_EFD N - 02 N; "   \
    "VL_CRED_DCOMP_EFD N - 02 N; VL_CRED_TRANS N - 02 N; VL_CRED_OUT N - 02 N; SLD_CRED_FIM N - 02 " SALDO_FINAL

const Registro kRegistros[] = {
    {"A001", 2, 6, ABERTURA},
    {"A010", 2, 6, "CNPJ N 014* - S"},
    {"A100", 2, 6,
     "IND_OPER C 001* - S; IND_EMIT C 001* - S; COD_PART C 060 - N; COD_SIT N 002* - S; SER C 020 - N; SUB C 020 - N; "
     "NUM_DOC C 060 - S; CHV_NFSE C 060 - N; DT_DOC D 008* - S; DT_EXE_SERV D 008* - N; VL_DOC N - 02 S; "
     "IND_PGTO C 001* - S; VL_DESC N - 02 N; VL_BC_PIS N - 02 S; VL_PIS N - 02 S; VL_BC_COFINS N - 02 S; "
     "VL_COFINS N - 02 S; VL_PIS_RET N - 02 N; VL_COFINS_RET N - 02 N; VL_ISS N - 02 N"},
    {"A110", 2, 6, "COD_INF C 006 - S; TXT_COMPL C - - N"},
    {"A170", 2, 6,
     "NUM_ITEM N 004 - S; COD_ITEM C 060 - S; DESCR_COMPL C - - N; VL_ITEM N - 02 S; VL_DESC N - 02 N; "
     "NAT_BC_CRED C 002* - N; IND_ORIG_CRED C 001* - N; CST_PIS N 002* - S; VL_BC_PIS N - 02 N; ALIQ_PIS N - 02 N; "
     "VL_PIS N - 02 N; CST_COFINS N 002* - S; VL_BC_COFINS N - 02 N; ALIQ_COFINS N 006 02 N; VL_COFINS N - 02 N; "
     "COD_CTA C 255 - N; COD_CCUS C 255 - N"},
    {"C001", 2, 6, ABERTURA},
    {"C010", 2, 6, "CNPJ N 014* - S; IND_ESCRI C 001* - N"},
    {"C100", 2, 6,
     "IND_OPER C 001* - S; IND_EMIT C 001* - S; COD_PART C 060 - S; COD_MOD C 002* - S; COD_SIT N 002* - S; "
     "SER C 003 - N; NUM_DOC N 009 - S; CHV_NFE N 044* - N; DT_DOC D 008* - S; DT_E_S D 008* - N; VL_DOC N - 02 S; "
     "IND_PGTO C 001* - S; VL_DESC N - 02 N; VL_ABAT_NT N - 02 N; VL_MERC N - 02 N; IND_FRT C 001* - S; "
     "VL_FRT N - 02 N; VL_SEG N - 02 N; VL_OUT_DA N - 02 N; VL_BC_ICMS N - 02 N; VL_ICMS N - 02 N; "
     "VL_BC_ICMS_ST N - 02 N; VL_ICMS_ST N - 02 N; VL_IPI N - 02 N; VL_PIS N - 02 N; VL_COFINS N - 02 N; "
     "VL_PIS_ST N - 02 N; VL_COFINS_ST N - 02 N"},
    {"C110", 2, 6, "COD_INF C 006 - S; TXT_COMPL C - - N"},
    {"C120", 2, 6,
     "COD_DOC_IMP C 001* - S; NUM_DOC_IMP C 015 - S; VL_PIS_IMP N - 02 N; VL_COFINS_IMP N - 02 N; NUM_ACDRAW C 020 - N"},
    {"C170", 2, 6,
     "NUM_ITEM N 003 - S; COD_ITEM C 060 - S; DESCR_COMPL C - - N; QTD N - 05 N; UNID C 006 - N; VL_ITEM N - 02 S; "
     "VL_DESC N - 02 N; IND_MOV C 001 - N; CST_ICMS N 003* - N; CFOP N 004* - S; COD_NAT C 010 - N; "
     "VL_BC_ICMS N - 02 N; ALIQ_ICMS N 006 02 N; VL_ICMS N - 02 N; VL_BC_ICMS_ST N - 02 N; ALIQ_ST N 006 02 N; "
     "VL_ICMS_ST N - 02 N; IND_APUR C 001* - N; CST_IPI C 002* - N; COD_ENQ C 003* - N; VL_BC_IPI N - 02 N; "
     "ALIQ_IPI N 006 02 N; VL_IPI N - 02 N; CST_PIS N 002* - S; VL_BC_PIS N - 02 N; ALIQ_PIS N 008 04 N; "
     "QUANT_BC_PIS N - 03 N; ALIQ_PIS_QUANT N - 04 N; VL_PIS N - 02 N; CST_COFINS N 002* - S; VL_BC_COFINS N - 02 N; "
     "ALIQ_COFINS N 008 04 N; QUANT_BC_COFINS N - 03 N; ALIQ_COFINS_QUANT N - 04 N; VL_COFINS N - 02 N; "
     "COD_CTA C 255 - N"},
    {"C175", 3, 6,
     "CFOP N 004* - S; VL_OPR N - 02 S; VL_DESC N - 02 N; CST_PIS N 002* - N; VL_BC_PIS N - 02 N; "
     "ALIQ_PIS N 008 04 N; QUANT_BC_PIS N - 03 N; ALIQ_PIS_QUANT N - 04 N; VL_PIS N - 02 N; CST_COFINS N 002* - S; "
     "VL_BC_COFINS N - 02 N; ALIQ_COFINS N 008 04 N; QUANT_BC_COFINS N - 03 N; ALIQ_COFINS_QUANT N - 04 N; "
     "VL_COFINS N - 02 N; COD_CTA C 255 - N; INFO_COMPL C - - N"},
    {"C400", 2, 6, "COD_MOD C 002* - S; ECF_MOD C 020 - S; ECF_FAB C 021 - S; ECF_CX N 003 - S"},
    {"C405", 2, 6,
     "DT_DOC D 008* - S; CRO N 003 - S; CRZ N 006 - S; NUM_COO_FIN N 006 - S; GT_FIN N - 02 S; VL_BRT N - 02 S"},
    {"C481", 2, 6, ITEM_ECF("PIS")},
    {"C485", 2, 6, ITEM_ECF("COFINS")},
    {"C500", 2, 5, C500_CAMPOS},
    {"C500", 6, 6, C500_CAMPOS "; CHV_DOCe N 044* - N"},
    {"C501", 2, 6, CREDITO_ITEM("PIS")},
    {"C505", 2, 6, CREDITO_ITEM("COFINS")},
    {"C860", 3, 6, "COD_MOD C 002 - S; NR_SAT N 009 - S; DT_DOC D 008 - N; DOC_INI N 009 - N; DOC_FIM N 009 - N"},
    {"C870", 3, 6,
     "COD_ITEM C 060 - N; CFOP N 004* - S; VL_ITEM N - 02 S; VL_DESC N - 02 N; CST_PIS N 002* - S; "
     "VL_BC_PIS N - 02 N; ALIQ_PIS N 008 04 N; VL_PIS N - 02 N; CST_COFINS N 002* - S; VL_BC_COFINS N - 02 N; "
     "ALIQ_COFINS N 008 04 N; VL_COFINS N - 02 N; COD_CTA C 255 - N"},
    {"D001", 2, 6, ABERTURA},
    {"D010", 2, 6, "CNPJ N 014* - S"},
    {"D100", 2, 6,
     "IND_OPER C 001* - S; IND_EMIT C 001* - S; COD_PART C 060 - S; COD_MOD C 002* - S; COD_SIT N 002* - S; "
     "SER C 004 - N; SUB C 003 - N; NUM_DOC N 009 - S; CHV_CTE N 044* - N; DT_DOC D 008* - S; DT_A_P D 008* - N; "
     "TP_CT-e N 001* - N; CHV_CTE_REF N 044* - N; VL_DOC N - 02 S; VL_DESC N - 02 N; IND_FRT C 001* - S; "
     "VL_SERV N - 02 S; VL_BC_ICMS N - 02 N; VL_ICMS N - 02 N; VL_NT N - 02 N; COD_INF C 006 - N; COD_CTA C 255 - N"},
    {"D101", 2, 6, FRETE("PIS")},
    {"D105", 2, 6, FRETE("COFINS")},
    {"D200", 2, 6,
     "COD_MOD C 002* - S; COD_SIT N 002* - S; SER C 004 - N; SUB C 003 - N; NUM_DOC_INI N 009 - S; "
     "NUM_DOC_FIN N 009 - S; CFOP N 004* - S; DT_REF D 008* - S; VL_DOC N - 02 S; VL_DESC N - 02 N"},
    {"D201", 2, 6, RESUMO_DIARIO("PIS")},
    {"D205", 2, 6, RESUMO_DIARIO("COFINS")},
    // D500: the 22 fields of the Guia 1.35 (a 23rd field is not in its table)
    {"D500", 2, 6,
     "IND_OPER C 001* - S; IND_EMIT C 001* - S; COD_PART C 060 - S; COD_MOD C 002* - S; COD_SIT N 002* - S; "
     "SER C 004 - N; SUB N 003 - N; NUM_DOC N 009 - S; DT_DOC D 008* - S; DT_A_P D 008* - S; VL_DOC N - 02 S; "
     "VL_DESC N - 02 N; VL_SERV N - 02 S; VL_SERV_NT N - 02 N; VL_TERC N - 02 N; VL_DA N - 02 N; "
     "VL_BC_ICMS N - 02 N; VL_ICMS N - 02 N; COD_INF C 006 - N; VL_PIS N - 02 N; VL_COFINS N - 02 N"},
    {"D501", 2, 6, COMUNICACAO("PIS")},
    {"D505", 2, 6, COMUNICACAO("COFINS")},
    {"F001", 2, 6, ABERTURA},
    {"F010", 2, 6, "CNPJ N 014* - S"},
    {"F100", 2, 6,
     "IND_OPER C 001* - S; COD_PART C 060 - N; COD_ITEM C 060 - N; DT_OPER D 008* - S; VL_OPER N - 02 S; "
     "CST_PIS N 002* - S; VL_BC_PIS N - 04 N; ALIQ_PIS N 008 04 N; VL_PIS N - 02 N; CST_COFINS N 002* - S; "
     "VL_BC_COFINS N - 04 N; ALIQ_COFINS N 008 04 N; VL_COFINS N - 02 N; NAT_BC_CRED C 002* - N; "
     "IND_ORIG_CRED C 001* - N; COD_CTA C 255 - N; COD_CCUS C 255 - N; DESC_DOC_OPER C - - N"},
    {"F111", 2, 6, PROCESSO},
    {"F120", 2, 6,
     "NAT_BC_CRED C 002* - S; IDENT_BEM_IMOB N 002* - S; IND_ORIG_CRED C 001* - N; IND_UTIL_BEM_IMOB N 001* - S; "
     "VL_OPER_DEP N - 02 S; PARC_OPER_NAO_BC_CRED N - 02 N; CST_PIS N 002* - S; VL_BC_PIS N - 02 N; "
     "ALIQ_PIS N 008 04 N; VL_PIS N - 02 N; CST_COFINS N 002* - S; VL_BC_COFINS N - 02 N; ALIQ_COFINS N 008 04 N; "
     "VL_COFINS N - 02 N; COD_CTA C 255 - N; COD_CCUS C 255 - N; DESC_BEM_IMOB C - - N"},
    {"F129", 2, 6, PROCESSO},
    {"F130", 2, 6,
     "NAT_BC_CRED C 002* - S; IDENT_BEM_IMOB N 002* - S; IND_ORIG_CRED C 001* - N; IND_UTIL_BEM_IMOB N 001* - S; "
     "MES_OPER_AQUIS N 006* - N; VL_OPER_AQUIS N - 02 S; PARC_OPER_NAO_BC_CRED N - 02 N; VL_BC_CRED N - 02 S; "
     "IND_NR_PARC N 001* - S; CST_PIS N 002* - S; VL_BC_PIS N - 02 N; ALIQ_PIS N 008 04 N; VL_PIS N - 02 N; "
     "CST_COFINS N 002* - S; VL_BC_COFINS N - 02 N; ALIQ_COFINS N 008 04 N; VL_COFINS N - 02 N; "
     "COD_CTA C 255 - N; COD_CCUS C 255 - N; DESC_BEM_IMOB C - - N"},
    {"F139", 2, 6, PROCESSO},
    {"M001", 2, 6, ABERTURA},
    {"M100", 2, 6, CREDITO("PIS")},
    {"M105", 2, 6, BASE_CREDITO("PIS")},
    {"M110", 2, 6, AJUSTE},
    {"M115", 2, 6, DETALHE_AJUSTE("PIS")},
    {"M200", 2, 6, CONSOLIDACAO},
    {"M205", 2, 6, "NUM_CAMPO C 002* - S; COD_REC C 006* - S; VL_DEBITO N - 02 S"},
    {"M210", 2, 4, M210_ANTES("PIS")},
    {"M210", 5, 6, M210_DESDE_2019("PIS")},
    {"M215", 5, 6, AJUSTE_BASE},
    {"M220", 2, 6, AJUSTE},
    {"M400", 2, 6, "CST_PIS C 002* - S; VL_TOT_REC N - 02 S; COD_CTA C 255 - N; DESC_COMPL C - - N"},
    {"M410", 2, 6, "NAT_REC C 003* - S; VL_REC N - 02 S; COD_CTA C 255 - N; DESC_COMPL C - - N"},
    {"M500", 2, 6, CREDITO("COFINS")},
    {"M505", 2, 6, BASE_CREDITO("COFINS")},
    {"M510", 2, 6, AJUSTE},
    {"M515", 2, 6, DETALHE_AJUSTE("COFINS")},
    {"M600", 2, 6, CONSOLIDACAO},
    {"M605", 2, 6, "NUM_CAMPO C 002* - S; COD_REC C 006* - S; VL_DEBITO N - 02 S"},
    {"M610", 2, 4, M210_ANTES("COFINS")},
    {"M610", 5, 6, M210_DESDE_2019("COFINS")},
    {"M615", 5, 6, AJUSTE_BASE},
    {"M620", 2, 6, AJUSTE},
    {"M800", 2, 6, "CST_COFINS C 002* - S; VL_TOT_REC N - 02 S; COD_CTA C 255 - N; DESC_COMPL C - - N"},
    {"M810", 2, 6, "NAT_REC C 003* - S; VL_REC N - 02 S; COD_CTA C 255 - N; DESC_COMPL C - - N"},
    {"1050", 5, 6,
     "DT_REF D 008* - S; IND_AJ_BC C 002* - S; CNPJ N 014* - S; VL_AJ_TOT N - 02 S; VL_AJ_CST01 N - 02 S; "
     "VL_AJ_CST02 N - 02 S; VL_AJ_CST03 N - 02 S; VL_AJ_CST04 N - 02 S; VL_AJ_CST05 N - 02 S; VL_AJ_CST06 N - 02 S; "
     "VL_AJ_CST07 N - 02 S; VL_AJ_CST08 N - 02 S; VL_AJ_CST09 N - 02 S; VL_AJ_CST49 N - 02 S; VL_AJ_CST99 N - 02 S; "
     "IND_APROP C 002* - S; NUM_REC C 080 - N; INFO_COMPL C - - N"},
    {"1100", 2, 6, CONTROLE_CREDITO("N")},
    {"1500", 2, 6, CONTROLE_CREDITO("S")},
};

// The account code (COD_CTA) of these registers is required for the periods
// from November 2017 on ("Campo de preenchimento opcional para os fatos
// geradores até outubro de 2017"), in the field text of each register; the
// Guia spares companies free of bookkeeping (ECD), which the file does not
// tell apart. Then the fields another field makes required or spares.
const Condicional kCondicionais[] = {
    {"A170", 17, true, 201711}, {"C170", 37, true, 201711}, {"C175", 17, true, 201711}, {"C481", 10, true, 201711},
    {"C485", 10, true, 201711}, {"C501", 8, true, 201711},  {"C505", 8, true, 201711},  {"C870", 14, true, 201711},
    {"D100", 23, true, 201711}, {"D101", 9, true, 201711},  {"D105", 9, true, 201711},  {"D201", 7, true, 201711},
    {"D205", 7, true, 201711},  {"D501", 8, true, 201711},  {"D505", 8, true, 201711},  {"F100", 17, true, 201711},
    {"F120", 16, true, 201711}, {"F130", 19, true, 201711}, {"M115", 8, true, 201711},  {"M215", 8, true, 201711},
    {"M400", 4, true, 201711},  {"M410", 4, true, 201711},  {"M515", 8, true, 201711},  {"M615", 8, true, 201711},
    {"M800", 4, true, 201711},  {"M810", 4, true, 201711},
    // C100: the NFC-e (65) names no participant; the key of an NF-e or NFC-e
    // the establishment issued; the entry date of an input document
    {"C100", 4, false, 0, 5, "65"},
    {"C100", 9, true, 0, 5, "55 65", 3, "0"},
    {"C100", 11, true, 0, 2, "0"},
    // C500: the key of an NF-e or NF3e from January 2020
    {"C500", 15, true, 202001, 3, "55 66"},
    // F100: the supplier of an operation with credit
    {"F100", 3, true, 0, 2, "0"},
    // M105/M505: the description of a credit of nature 13 (other operations)
    {"M105", 10, true, 0, 2, "13"},
    {"M505", 10, true, 0, 2, "13"},
    // 1100/1500: the CNPJ of the predecessor of a credit of succession
    {"1100", 4, true, 0, 3, "02"},
    {"1500", 4, true, 0, 3, "02"},
};

// The values each field may hold ("Valores válidos" of the field texts).
const Valores kValores[] = {
    {"A001", 2, "0 1"}, {"C001", 2, "0 1"}, {"D001", 2, "0 1"}, {"F001", 2, "0 1"}, {"M001", 2, "0 1"},
    {"A100", 2, "0 1"}, {"A100", 3, "0 1"}, {"A100", 5, "00 02"}, {"A100", 13, "0 1 9"},
    {"A170", 2, ">0"},  {"A170", 8, "0 1"},
    {"C010", 3, "1 2"},
    {"C100", 2, "0 1"}, {"C100", 3, "0 1"}, {"C100", 5, "01 1B 04 55 65"}, {"C100", 6, "00 01 02 03 04 05 06 07 08"},
    {"C100", 8, ">0"},
    // "9 - Sem pagamento" until June 2012; "2 - Outros" from July 2012
    {"C100", 13, "0 1 9", 0, 201206}, {"C100", 13, "0 1 2", 201207},
    // transport by the sender (3) or the addressee (4) from October 2017
    {"C100", 17, "0 1 2 9", 0, 201709}, {"C100", 17, "0 1 2 3 4 9", 201710},
    // "2 - Declaração Única de Importação" from January 2019
    {"C120", 2, "0 1", 0, 201812}, {"C120", 2, "0 1 2", 201901},
    {"C170", 2, ">0"},  {"C170", 9, "0 1"}, {"C170", 19, "0 1"},
    {"C400", 2, "02 2D"}, {"C405", 3, ">0"}, {"C405", 4, ">0"}, {"C405", 5, ">0"},
    {"C481", 3, ">0"},  {"C485", 3, ">0"},
    {"C500", 3, "06 28 29 55 66"}, {"C500", 4, "00 01 02 03 06 07 08"}, {"C500", 10, ">0"},
    {"C860", 2, "59"},
    {"D100", 2, "0"},   {"D100", 3, "0 1"}, {"D100", 5, "07 08 8B 09 10 11 26 27 57 63 67"},
    {"D100", 6, "00 02 04 05 06 08"}, {"D100", 17, "0 1 2 9"},
    {"D101", 2, "0 1 2 3 4 5 9"}, {"D105", 2, "0 1 2 3 4 5 9"},
    {"D200", 2, "07 08 8B 09 10 11 26 27 57 63 67"}, {"D200", 3, "00 01 06 07 08"}, {"D200", 6, ">0"}, {"D200", 7, ">0"},
    {"D500", 2, "0"},   {"D500", 3, "0 1"}, {"D500", 5, "21 22"}, {"D500", 6, "00 01 02 03 06 07 08"},
    {"D500", 9, ">0"},  {"D500", 12, ">0"},
    {"F100", 2, "0 1 2"}, {"F100", 16, "0 1"},
    {"F111", 3, "1 3 9"}, {"F129", 3, "1 3 9"}, {"F139", 3, "1 3 9"},
    {"F120", 2, "09 11"}, {"F120", 3, "01 02 03 04 05 06 99"}, {"F120", 5, "1 2 3 9"},
    {"F130", 2, "10"},  {"F130", 3, "01 02 03 04 05 06 99"}, {"F130", 4, "0 1"}, {"F130", 5, "1 2 3 9"},
    {"F130", 10, "1 2 3 4 5 9"},
    {"M100", 3, "0 1"}, {"M100", 13, "0 1"}, {"M500", 3, "0 1"}, {"M500", 13, "0 1"},
    {"M110", 2, "0 1"}, {"M220", 2, "0 1"}, {"M510", 2, "0 1"}, {"M620", 2, "0 1"},
    {"M205", 2, "08 12"}, {"M605", 2, "08 12"}, {"M215", 2, "0 1"}, {"M615", 2, "0 1"},
    {"M400", 2, "04 05 06 07 08 09"}, {"M800", 2, "04 05 06 07 08 09"},
    {"1050", 17, "01 02 03"}, {"1100", 3, "01 02"}, {"1500", 3, "01 02"},
};

// A cancelled, denied or unused-number goods document carries only REG,
// IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, NUM_DOC and, but for an unused
// number, the key (C100 of the EFD ICMS/IPI, whose layout the
// EFD-Contribuições adopts: "Exceção 1" of the Guia Prático EFD-ICMS/IPI); a
// cancelled service document its situation, operation, issuer, number,
// series, participant, key and date (A100 of the Guia 1.35: DT_DOC is a
// required field of the register, with no exception for the situation).
const Situacao kSituacoes[] = {
    {"C100", 6, "02 03 04", "2 3 5 6 7 8 9"},
    {"C100", 6, "05", "2 3 5 6 7 8"},
    {"A100", 5, "02", "2 3 4 5 6 7 8 9 10"},
};
}

const Tabelas& Guia()
{
    static const Tabelas t{kRegistros,          static_cast<int>(std::size(kRegistros)),
                           kCondicionais,       static_cast<int>(std::size(kCondicionais)),
                           kValores,            static_cast<int>(std::size(kValores)),
                           kSituacoes,          static_cast<int>(std::size(kSituacoes))};
    return t;
}
}
