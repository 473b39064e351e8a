#pragma once
// Ids of the localization table that the code fetches (OrvLocalizationConfiguration::GetValue).
// Level and achievement descriptions are named by their own tables; every other text the code
// shows by id is listed here, and kCodeTextIds holds them all so the shipped table can be checked.

namespace game::TextId {

// Notifications handed to the ad adapter at start.
inline constexpr int NotificationTitle = 100;
inline constexpr int NotificationLongTimePass = 423;
inline constexpr int NotificationOneDayPass = 424;

// Launch screen and chapter map. 104: {0} stars of {1}; 205: {0} stars still missing.
inline constexpr int ChapterStars = 104;
inline constexpr int ChapterLocked = 205;
inline constexpr int LevelLocked = 206;
inline constexpr int NotEnoughStamina = 340;
inline constexpr int OpponentLocked = 395;

// Missions. 106: {0} points taken back; 113: {0} shots gained or lost.
inline constexpr int MissionCueBallPenalty = 106;
inline constexpr int MissionShotChange = 113;
inline constexpr int RetryStaminaVideo = 177;

// Tutorials: 140 opens both; PoolTutorial shows step + 139, MasseTutorial step + 142.
inline constexpr int TutorialFirst = 140;
inline constexpr int TutorialLast = 147;

// Quick fire. 341: {0} seconds added.
inline constexpr int QuickFireContinueOffer = 337;
inline constexpr int QuickFireExtraTime = 341;

// Rate-the-app reward. {0} stamina.
inline constexpr int RateReward = 351;

// Eight-ball messages; 401, 402, 405, 406, 408, 409, 410, 411 and 414 take the wrapped player name.
inline constexpr int EightBallBreaker = 401;
inline constexpr int EightBallTurnPasses = 402;
inline constexpr int EightBallFoulNoContact = 403;
inline constexpr int EightBallFoulBlackFirst = 404;
inline constexpr int EightBallGroupSolids = 405;
inline constexpr int EightBallGroupStripes = 406;
inline constexpr int EightBallFoulNoRail = 407;
inline constexpr int EightBallFoulWrongBallFirst = 408;
inline constexpr int EightBallFoulCueBallPotted = 409;
inline constexpr int EightBallBlackPottedWin = 410;
inline constexpr int EightBallBlackPottedLoss = 411;
inline constexpr int EightBallFoulTimeOut = 412;
inline constexpr int EightBallFoulBadBreak = 413;
inline constexpr int EightBallBlackPottedScratch = 414;  // the group was down, the cue ball went with the black
// The two people of a game on one device.
inline constexpr int EightBallPlayerOne = 415;
inline constexpr int EightBallPlayerTwo = 416;

// Lucky draw. 431: {0} spins left today.
inline constexpr int LuckyFreeSpins = 431;
inline constexpr int LuckyCooldownTitle = 432;
inline constexpr int LuckyNoSpinsLeft = 433;
inline constexpr int LuckyButtonCaption = 449;

// Video offer window.
inline constexpr int VideoOfferTitle = 441;
inline constexpr int VideoOfferDescription = 442;

// Screen labels.
inline constexpr int LabelMission = 501;
inline constexpr int LabelVersusAI = 502;
inline constexpr int LabelQuickFire = 503;
inline constexpr int LabelStandard = 504;
inline constexpr int LabelShop = 505;
inline constexpr int LabelAchievements = 506;
inline constexpr int LabelRanking = 507;
inline constexpr int LabelActivity = 508;
inline constexpr int LabelSettings = 509;
inline constexpr int LabelMusic = 510;
inline constexpr int LabelSound = 511;
inline constexpr int LabelPause = 512;
inline constexpr int LabelResume = 513;
inline constexpr int LabelRestart = 514;
inline constexpr int LabelBackToMenu = 515;
inline constexpr int LabelLevelInfo = 516;
inline constexpr int LabelVictory = 517;
inline constexpr int LabelDefeat = 518;
inline constexpr int LabelNextLevel = 519;
inline constexpr int LabelTryAgain = 520;
inline constexpr int LabelBack = 521;
inline constexpr int LabelScore = 522;
inline constexpr int LabelHighScore = 523;
inline constexpr int LabelHitRate = 524;
inline constexpr int LabelMaxCombo = 525;
inline constexpr int LabelShotsLeft = 526;
inline constexpr int LabelOk = 527;
inline constexpr int LabelCancel = 528;
inline constexpr int LabelItems = 529;
inline constexpr int LabelCues = 530;
inline constexpr int LabelStarBoard = 531;
inline constexpr int LabelScoreBoard = 532;
inline constexpr int LabelTakePrize = 533;
inline constexpr int LabelPrizeNotYet = 534;
inline constexpr int LabelTime = 535;
inline constexpr int LabelMultiplier = 536;
inline constexpr int LabelBestRecord = 537;
inline constexpr int LabelStamina = 538;
inline constexpr int LabelChips = 539;
inline constexpr int LabelPrize = 540;
inline constexpr int LabelFee = 541;
inline constexpr int LabelWinner = 542;  // {0} wins
inline constexpr int LabelLevelName = 543;  // level {0}
inline constexpr int LabelChapterName = 544;  // chapter {0}

// Level descriptions are 1000 + running level number (1-1 is 1001); achievement descriptions 2000 + id.
inline constexpr int LevelDescriptionBase = 1000;
inline constexpr int AchieveDescriptionBase = 2000;

}  // namespace game::TextId

namespace game {

inline constexpr int kCodeTextIds[] = {
    100, 104, 106, 113, 140, 141, 142, 143, 144, 145, 146, 147, 177, 205, 206, 337, 340, 341, 351, 395,
    401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 423, 424, 431, 432, 433, 441, 442, 449,
    501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 513, 514, 515, 516, 517, 518, 519, 520,
    521, 522, 523, 524, 525, 526, 527, 528, 529, 530, 531, 532, 533, 534, 535, 536, 537, 538, 539, 540,
    541, 542, 543, 544,
};

}  // namespace game
