/*
 * Adds the missing access keys to menu captions, level by level. assignToActions collects the
 * captions of one menu, has withAccessKeys mark them, writes them back and descends into the
 * submenus, each of which starts with its own set of taken keys.
 */
#include "accesskeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

// The index of the character after a lone '&', or -1; "&&" is a literal '&'.
qsizetype markerIndex(const QString& caption) {
    // Stopping one short of the end means that a trailing '&' does not count as a marker.
    for (qsizetype k = 0; k + 1 < caption.size(); ++k) {
        if (caption[k] != u'&') continue;
        if (caption[k + 1] != u'&') return k + 1;
        ++k;
    }
    return -1;
}

void assignToActions(const QList<QAction*>& actions) {
    QStringList captions;
    // Separators are collected too, so that marked[k] belongs to actions[k].
    for (const QAction* action : actions) captions.append(action->text());
    const QStringList marked = withAccessKeys(captions);
    for (qsizetype k = 0; k < actions.size(); ++k) {
        if (actions[k]->isSeparator()) continue;
        actions[k]->setText(marked[k]);
        if (QMenu* submenu = actions[k]->menu()) assignAccessKeys(*submenu);
    }
}

}  // namespace

QStringList withAccessKeys(const QStringList& siblings) {
    // Existing markers are gathered first, so they win over assigned keys whatever the order: with
    // "File" and "&Find", f is taken and "File" becomes "F&ile".
    QSet<QChar> taken;
    for (const QString& caption : siblings)
        if (const qsizetype k = markerIndex(caption); k >= 0) taken.insert(caption[k].toLower());

    QStringList result;
    for (const QString& caption : siblings) {
        QString marked = caption;
        if (markerIndex(caption) < 0) {
            for (qsizetype k = 0; k < caption.size(); ++k) {
                if (caption[k] == u'&') {
                    ++k;  // skip the escaped '&' of "&&"
                    continue;
                }
                const QChar key = caption[k].toLower();
                if (!key.isLetterOrNumber() || taken.contains(key)) continue;
                taken.insert(key);
                marked.insert(k, u'&');
                break;
            }
        }
        result.append(marked);
    }
    return result;
}

void assignAccessKeys(QMenuBar& menuBar) { assignToActions(menuBar.actions()); }

void assignAccessKeys(QMenu& menu) { assignToActions(menu.actions()); }
