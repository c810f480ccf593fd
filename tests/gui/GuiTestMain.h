/*
 * Supplies a macro that writes the whole main() of a GUI test program around one QtTest class, so
 * each test file can end with a single macro call.
 */
#pragma once
// main() for a GUI test: the embedded browser wants shared OpenGL contexts set before the application.
#include <QApplication>
#include <QTest>

// The test object is built only after the QApplication exists, so widgets it creates have an
// application. QTest::qExec runs its test slots and returns nonzero when any test fails, which
// becomes the exit status.
#define NAVWRIGHT_GUI_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                          \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
