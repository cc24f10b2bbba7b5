// The job list commands, the job grid's drawing and its separator-line timer.
#include "app/MainForm.h"

#include "app/ModuleState.h"

#include <QPainter>
#include <QTableWidget>

const QStringList ColumnCaptions = {QStringLiteral("Source"),           QStringLiteral("Trimmed Length"),
                                    QStringLiteral("Estimated Size"),   QStringLiteral("Destination File"),
                                    QStringLiteral("Format"),           QStringLiteral("Status")};

void TMainForm::AddButtonClick() {}
void TMainForm::Remove1Click() {}
void TMainForm::ClearAll1Click() {}
void TMainForm::Rename1Click() {}
void TMainForm::MoveUp1Click() {}
void TMainForm::MoveDown1Click() {}
void TMainForm::chApplyToAllClick() {}
void TMainForm::FindTargetButtonClick() {}
void TMainForm::sgListClick() {}
void TMainForm::sgListMouseDown(QMouseEvent*) {}
void TMainForm::edDestinationTitleExit() {}
void TMainForm::edDestinationTitleKeyPress(QKeyEvent*) {}
void TMainForm::Timer1Timer() {}

void TMainForm::sgListDrawCell(int ACol, int ARow, const QRect& Rect, QStyle::State, QPainter* painter)
{
    // Until the job rows are drawn here, every row shows as a caption cell.
    (void)ARow;
    painter->drawPixmap(Rect, imgTableColumnCaptionBar);
    painter->drawText(Rect, Qt::AlignCenter | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(ColumnCaptions.value(ACol), Qt::ElideRight, Rect.width()));
}
