/*
 * Keeps the translated reward texts in a constant table, one row per language, and finds a row by
 * scanning for its language value. Rows are filled by position, so their strings must follow the
 * member order of RewardTexts; two swapped strings would still compile and show up under the wrong
 * label. The prefix and suffix carry their own spaces, so that an amount of 50 set between the
 * English ones reads "YOU GOT 50 COINS!".
 */
#include "game/progression/reward_texts.h"

namespace game::progression {

namespace {

using L = eng::SystemLanguage;

// Every row is in its own language, the Chinese claim-ready hint included.
constexpr RewardTexts kTexts[] = {
    {L::English, "DAILY REWARDS", "CLAIM", "CONGRATULATIONS", "CLOSE", "YOU CAN CLAIM YOUR REWARD!",
     "COME BACK IN {0} FOR YOUR NEXT REWARD!", "YOU GOT ", " COINS!", "WATCH VIDEO", "REWARD READY!"},
    {L::Turkish, "GUNLUK ODULLER", "ODULU AL", "TEBRIKLER", "KAPAT", "HEDIYE ODULUNU SIMDI ALABILIRSIN!",
     "SIRADAKI ODULUN ICIN {0} SURE SONRA GERI GEL", "KAZANDIN ", " ALTIN!", "VIDEO IZLE", "ODUL HAZIR!"},
    {L::German, "TÄGLICHE BELOHNUNGEN", "ANSPRUCH", "HERZLICHE GLÜCKWÜNSCHE", "SCHLIESSEN",
     "SIE KÖNNEN IHRE BELOHNUNG ANFORDERN!", "KOMM ZURÜCK IN {0} FÜR IHRE NÄCHSTE BELOHNUNG!", "DU HAST ",
     " MÜNZEN!", "SCHAU VIDEO", "BELOHNUNG BEREIT!"},
    {L::Dutch, "DAGELIJKSE BELONINGEN", "BEWEREN", "GEFELICITEERD", "DICHTBIJ", "U KUNT UW BELONING CLAIMEN!",
     "Kom terug {0} VOOR UW VOLGENDE BELONING!", "JIJ HEBT ", " COINS!", "BEKIJK VIDEO", "BELONING KLAAR!"},
    {L::French, "RÉCOMPENSES QUOTIDIENNES", "PRÉTENDRE", "TOUTES NOS FÉLICITATIONS", "PROCHE",
     "VOUS POUVEZ RÉCLAMER VOTRE RÉCOMPENSE!", "REVENEZ DANS {0} POUR VOTRE PROCHAINE RÉCOMPENSE!", "VOUS AVEZ ",
     " PIÈCES DE MONNAIE!", "REGARDER LA VIDÉO", "RÉCOMPENSE PRÊT!"},
    {L::Spanish, "RECOMPENSAS DIARIAS", "RECLAMACIÓN", "FELICIDADES", "CERCA", "¡PUEDES RECLAMAR TU PREMIO!",
     "Vuelve a entrar {0} ¡PARA TU PRÓXIMA RECOMPENSA!", "TU TIENES ", " MONEDAS!", "VER VIDEO", "¡PREMIO LISTO!"},
    {L::Portuguese, "RECOMPENSAS DIÁRIAS", "AFIRMAÇÃO", "PARABÉNS", "FECHAR", "VOCÊ PODE RECLAMAR SUA RECOMPENSA!",
     "VOLTE EM {0} PARA SUA PRÓXIMA RECOMPENSA!", "VOCÊ TEM ", " MOEDAS!", "ASSISTA VÍDEO", "RECOMPENSA PRONTA!"},
    {L::Russian, "Ежедневные награды", "ЗАПРОС", "ПОЗДРАВЛЯЕМ", "БЛИЗКО", "ВЫ МОЖЕТЕ ПОЛУЧИТЬ ВАШУ НАГРАДУ!",
     "ВЕРНУТЬСЯ В {0} ЗА СЛЕДУЮЩУЮ НАГРАДУ!", "ТЫ ПОЛУЧИЛ ", " МОНЕТЫ!", "СМОТРЕТЬ ВИДЕО", "НАГРАДА ГОТОВА!"},
    {L::Italian, "PREMI GIORNALIERI", "RICHIESTA", "CONGRATULAZIONI", "CHIUDERE", "PUOI RICHIEDERE IL TUO PREMIO!",
     "TORNA IN {0} PER IL TUO PROSSIMO PREMIO!", "TU HAI ", " MONETE!", "GUARDA UN VIDEO", "PREMI PRONTI!"},
    {L::Chinese, "每日奖励", "要求", "恭喜", "关", "你可以领取你的奖励！", "回来吧 {0} 为您的下一个奖励！",
     "你得到了 ", " 硬币!", "看视频", "奖励准备好了！"},
    {L::Korean, "매일 보상", "청구", "축하합니다", "닫기", "보상을 청구 할 수 있습니다!", "돌아온다 {0} 다음 보상을 위해!",
     "맞아요 ", " 동전!", "비디오를보다", "보상 준비!"},
    {L::Arabic, "المكافآت اليومية", "يطالب", "تهانينا", "أغلق", "يمكنك المطالبة مكافأة الخاص بك!",
     "تأتي مرة أخرى في {0} لمكافأتك القادمة!", "أنت حصلت ", " عملات معدنية!", "شاهد الفيديو",
     "المكافأة على استعداد!"},
};

}  // namespace

// The returned pointer refers to the static table and its views to string literals, so callers may
// keep either for as long as the program runs and own nothing.
const RewardTexts* rewardTextsFor(eng::SystemLanguage language) {
  // The first match wins, so a second row for the same language would never be reached. Row order
  // has no other effect, and a new language needs only a new row.
  for (const RewardTexts& t : kTexts)
    if (t.language == language) return &t;
  // There is no fallback to the English row: the reward hooks test for null and then leave the
  // window's texts untouched.
  return nullptr;
}

}  // namespace game::progression
