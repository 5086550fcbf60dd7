<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Failure</name>
    <message>
        <source>The action failed for an unknown reason</source>
        <translation>L&apos;action a échoué pour une raison inconnue</translation>
    </message>
    <message>
        <source>Range check error</source>
        <translation>Erreur de vérification d&apos;étendue</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unable to insert a line</source>
        <translation>Impossible d&apos;insérer une ligne</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; n&apos;est pas un entier valide</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier non valide</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d&apos;E/S %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Rolled</source>
        <translation>Obtenus</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Dés équilibrés</translation>
    </message>
</context>
<context>
    <name>TfrmRollsack</name>
    <message>
        <source>Roll</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>Séries</translation>
    </message>
    <message>
        <source>Sets Of</source>
        <translation>fois</translation>
    </message>
    <message>
        <source>Dice per set</source>
        <translation>Dés par série</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Sides</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Roll Dice</source>
        <translation>Lancer les dés</translation>
    </message>
    <message>
        <source>&amp;Roll Dice</source>
        <translation>&amp;Lancer</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Drop Worst</source>
        <translation>Sans le pire</translation>
    </message>
    <message>
        <source>Accumulate</source>
        <translation>Cumuler</translation>
    </message>
    <message>
        <source>Bonus On All</source>
        <translation>Bonus par dé</translation>
    </message>
    <message>
        <source>Log To File</source>
        <translation>Journaliser</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Fichier journal</translation>
    </message>
    <message>
        <source>Dice Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Dice Frequency</source>
        <translation>Fréquences</translation>
    </message>
    <message>
        <source>Dice sets</source>
        <translation>Séries</translation>
    </message>
    <message>
        <source>Every die rolled, by set</source>
        <translation>Chaque dé lancé, par série</translation>
    </message>
    <message>
        <source>How often each face came up</source>
        <translation>Fréquence de chaque face</translation>
    </message>
    <message>
        <source>The total of each set</source>
        <translation>Le total de chaque série</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
</context>
<context>
    <name>app::CommandLine</name>
    <message>
        <source>Brimlo Rollsack: roll sets of dice and keep a log of the totals.</source>
        <translation>Brimlo Rollsack : lancer des séries de dés et tenir un journal des totaux.</translation>
    </message>
    <message>
        <source>--seed=random: the system gave no random number.</source>
        <translation>--seed=random : le système n’a donné aucun nombre aléatoire.</translation>
    </message>
    <message>
        <source>--seed takes a whole number from 0 to 4294967295 (or in hexadecimal after $, x or 0x), or random; not &apos;%1&apos;.</source>
        <translation>--seed prend un nombre entier de 0 à 4294967295 (ou en hexadécimal après $, x ou 0x), ou random ; pas « %1 ».</translation>
    </message>
    <message>
        <source>Start the dice at state N of the generator (0 to 4294967295, or in hexadecimal after $, x or 0x), or at a fresh state from the system with random, printed as &quot;Seed: N&quot; so that the session can be replayed. Without it, every start rolls the same sequence, as with --seed=0.</source>
        <translation>Commencer les dés à l’état N du générateur (0 à 4294967295, ou en hexadécimal après $, x ou 0x), ou, avec random, à un état neuf donné par le système, affiché sous la forme &quot;Seed: N&quot; pour que la session puisse être rejouée. Sans elle, chaque démarrage lance la même suite, comme avec --seed=0.</translation>
    </message>
</context>
<context>
    <name>ui::ChartWindow</name>
    <message>
        <source>Dice Frequency — Chart</source>
        <translation>Fréquences — Graphique</translation>
    </message>
    <message>
        <source>Dice sets — Chart</source>
        <translation>Séries — Graphique</translation>
    </message>
    <message>
        <source>Chart of the face counts</source>
        <translation>Graphique des faces</translation>
    </message>
    <message>
        <source>Chart of the set totals</source>
        <translation>Graphique des totaux des séries</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>&amp;Save Image…</source>
        <translation>&amp;Enregistrer l&apos;image…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Chance of each total</source>
        <translation>Probabilité de chaque total</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Totaux</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Obtenus</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Dés équilibrés</translation>
    </message>
    <message>
        <source>Exactly</source>
        <translation>Exactement</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Au moins</translation>
    </message>
    <message>
        <source>Face %1: %2 rolled, %3 from fair dice</source>
        <translation>Face %1 : %2 obtenus, %3 avec des dés équilibrés</translation>
    </message>
    <message>
        <source>How often each face came up</source>
        <translation>Fréquence de chaque face</translation>
    </message>
    <message>
        <source>Dice: %1</source>
        <translation>Dés : %1</translation>
    </message>
    <message>
        <source>, faces in groups of %1</source>
        <translation>, faces par groupes de %1</translation>
    </message>
    <message>
        <source>Total %1: %2 rolled, %3 from fair dice
Chance of exactly this: %4, of at least this: %5</source>
        <translation>Total %1 : %2 obtenus, %3 avec des dés équilibrés
Probabilité d&apos;exactement ce total : %4, d&apos;au moins ce total : %5</translation>
    </message>
    <message>
        <source>Total %1: %2 rolled</source>
        <translation>Total %1 : %2 obtenus</translation>
    </message>
    <message>
        <source>The set totals</source>
        <translation>Les totaux des séries</translation>
    </message>
    <message>
        <source>Sets: %1</source>
        <translation>Séries : %1</translation>
    </message>
    <message>
        <source>
Mean %1, standard deviation %2
Smallest %3, largest %4</source>
        <translation>
Moyenne %1, écart type %2
Plus petit %3, plus grand %4</translation>
    </message>
    <message>
        <source>
The line: the exact distribution for fair dice</source>
        <translation>
La ligne : la distribution exacte pour des dés équilibrés</translation>
    </message>
    <message>
        <source>
No line: the exact distribution would take too long to work out</source>
        <translation>
Pas de ligne : la distribution exacte serait trop longue à calculer</translation>
    </message>
    <message>
        <source>
Pearson&apos;s chi-square: %1 with %2 degrees of freedom, p = %3</source>
        <translation>
Khi-deux de Pearson : %1 avec %2 degrés de liberté, p = %3</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Enregistrer l&apos;image</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG image (*.svg)</source>
        <translation>Image PNG (*.png);;Image SVG (*.svg)</translation>
    </message>
    <message>
        <source>The image could not be saved to %1</source>
        <translation>L&apos;image n&apos;a pas pu être enregistrée dans %1</translation>
    </message>
    <message>
        <source>No dice rolled</source>
        <translation>Aucun dé lancé</translation>
    </message>
    <message>
        <source>No sets rolled</source>
        <translation>Aucune série lancée</translation>
    </message>
    <message>
        <source>One face only: nothing to test</source>
        <translation>Une seule face : rien à tester</translation>
    </message>
    <message>
        <source>One total only: nothing to test</source>
        <translation>Un seul total : rien à tester</translation>
    </message>
    <message>
        <source>Too few dice for a verdict: fair dice would give each face %1, and the test wants at least %2</source>
        <translation>Trop peu de dés pour un verdict : des dés équilibrés donneraient %1 par face, et le test en demande au moins %2</translation>
    </message>
    <message>
        <source>Too few sets for a verdict: the test wants fair dice to give at least %1 sets to each of two groups of totals</source>
        <translation>Trop peu de séries pour un verdict : le test demande que des dés équilibrés donnent au moins %1 séries à chacun de deux groupes de totaux</translation>
    </message>
    <message>
        <source>Consistent with fair dice (p = %1)</source>
        <translation>Compatible avec des dés équilibrés (p = %1)</translation>
    </message>
    <message>
        <source>Unlikely from fair dice (p = %1)</source>
        <translation>Improbable avec des dés équilibrés (p = %1)</translation>
    </message>
</context>
<context>
    <name>ui::ResultListView</name>
    <message>
        <source>Copy All takes at most %1 lines; this list has %2</source>
        <translation>Tout copier prend au plus %1 lignes ; cette liste en a %2</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Tout copier</translation>
    </message>
</context>
<context>
    <name>ui::RollProgress</name>
    <message>
        <source>Rolling Dice</source>
        <translation>Lancer des dés</translation>
    </message>
    <message>
        <source>Sets rolled</source>
        <translation>Séries lancées</translation>
    </message>
    <message>
        <source>Rolling the dice: %1 of %2 sets done</source>
        <translation>Lancer des dés : %1 séries sur %2 faites</translation>
    </message>
    <message>
        <source>Drawing the charts…</source>
        <translation>Dessin des graphiques…</translation>
    </message>
</context>
<context>
    <name>ui::TfrmRollsack</name>
    <message>
        <source>Total %1</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>Show Chart…</source>
        <translation>Afficher le graphique…</translation>
    </message>
    <message>
        <source>Roll stopped after %1 of %2 sets. Total %3</source>
        <translation>Lancer arrêté après %1 séries sur %2. Total %3</translation>
    </message>
</context>
</TS>
